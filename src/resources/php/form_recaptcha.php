<?php
$g_captcha_response = slRetrievePostParameter('g-recaptcha-response');
$data = array('secret' => {{SECRET}},'response' => $g_captcha_response);
$postString = http_build_query($data, '', '&');
$opts = array('http' => array('method'  => 'POST','header'  => 'Content-type: application/x-www-form-urlencoded','content' => $postString));
$context = stream_context_create($opts);
$result_json = @file_get_contents({{VERIFY_URL}}, false, $context);
if ($result_json ===FALSE)
{
      $result_json = getCurlData({{VERIFY_URL}}, $postString);
}
$response_google = json_decode ($result_json,true);
if (!is_array($response_google) || empty($response_google['success']))
{
    $message_error=$message_error_recaptcha;
    echo slFormatResultForm(false,$message_error,'');
    exit;
}
?>
