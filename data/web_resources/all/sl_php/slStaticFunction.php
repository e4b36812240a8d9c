<?php
// Helpers of the site's PHP pages and form handlers.

// The posted value of name, empty when missing or not a text.
function slRetrievePostParameter($name)
{
    if (!isset($_POST[$name]) || !is_string($_POST[$name]))
        return '';
    return $_POST[$name];
}

// The answer of a form handler to the form script.
function slFormatResultForm($success, $message, $extra)
{
    // Posted texts may be any bytes: invalid UTF-8 is replaced rather than failing the answer
    // (PHP 7.2 and later).
    $flags = defined('JSON_INVALID_UTF8_SUBSTITUTE') ? JSON_INVALID_UTF8_SUBSTITUTE : 0;
    return json_encode(array('success' => (bool)$success, 'message' => (string)$message,
                             'extra' => (string)$extra), $flags);
}

// A header value on one line: CR and LF would start a header of the sender's choice.
function slHeaderText($text)
{
    return trim(str_replace(array("\r", "\n", "\0"), ' ', (string)$text));
}

function slIsValidEmail($address)
{
    return filter_var($address, FILTER_VALIDATE_EMAIL) !== false;
}

// One header line, "[mail]" in value standing for the address.
function slAddToMailHeader($name, $value, $mail)
{
    $name = slHeaderText($name);
    if ($name === '' || !preg_match('/^[A-Za-z0-9-]+$/', $name))
        return '';
    return $name . ': ' . slHeaderText(str_replace('[mail]', $mail, $value)) . "\r\n";
}

// The body of url fetched through cURL, false on failure. With a body, it is sent by POST
// (form-encoded), so that what it holds stays out of the address and the server's logs.
function getCurlData($url, $body = null)
{
    if (!function_exists('curl_init'))
        return false;
    $curl = curl_init();
    curl_setopt($curl, CURLOPT_URL, $url);
    curl_setopt($curl, CURLOPT_RETURNTRANSFER, true);
    curl_setopt($curl, CURLOPT_TIMEOUT, 10);
    curl_setopt($curl, CURLOPT_SSL_VERIFYPEER, true);
    curl_setopt($curl, CURLOPT_SSL_VERIFYHOST, 2);
    if ($body !== null) {
        curl_setopt($curl, CURLOPT_POST, true);
        curl_setopt($curl, CURLOPT_POSTFIELDS, (string)$body);
    }
    $data = curl_exec($curl);
    curl_close($curl);
    return $data;
}
