<?php
$slCommonFile = __DIR__ . '/sl_php/slCommon.php';
if (!is_file($slCommonFile))
    $slCommonFile = dirname(__DIR__) . '/sl_php/slCommon.php';
require_once $slCommonFile;

session_set_cookie_params(3000000);
session_start();
$slPostedPwd = isset($_POST['pwd']) && is_string($_POST['pwd']) ? $_POST['pwd'] : null;
if ($slPostedPwd !== null && isset($GLOBALS['password'])
    && hash_equals($GLOBALS['password'], sha1($slPostedPwd))) {
    session_regenerate_id(true);
    $_SESSION['sl_admitted'] = true;
}
if (empty($_SESSION['sl_admitted'])) {
    $slPage = file_get_contents(dirname($slCommonFile) . '/pwd_template.html');
    // A password was posted and not admitted: the form says so.
    $slError = $slPostedPwd === null ? '' : '<p class="sl_pwd_error" role="alert">'
        . htmlspecialchars({{WRONG_PASSWORD_STRING_VAR}}, ENT_QUOTES, 'UTF-8') . "</p>\n";
    // One pass: no value is searched for another's placeholder.
    $slPage = strtr($slPage, array(
        '{{URL}}' => htmlspecialchars($_SERVER['SCRIPT_NAME'], ENT_QUOTES, 'UTF-8'),
        '{{TEXT}}' => htmlspecialchars({{ENTER_PASSWORD_STRING_VAR}}, ENT_QUOTES, 'UTF-8'),
        '{{ERROR}}' => $slError));
    echo $slPage;
    exit;
}
?>
