<?php
include('../../../sl_php/slCommon.php');
$reply_to="";
$mail_content="";
$res=true;
$success_message="";
$message_error="";
$form_values_array = array();
$reply_to = '';
$lng = slRetrievePostParameter('lng');
$message_error_recaptcha = slRetrievePostParameter('message_error_recaptcha');
if (PHP_VERSION_ID < 50207) 
{
    $message_error='Error -> Minimal PHP version is 5.2.7 ! , your version is '.phpversion();
    echo slFormatResultForm(false,$message_error,'');
    exit;
}
{{POST_VALUES}}
// Only a post of the form is handled: any other request, or a post that holds none of the
// form's values, is answered without anything sent.
$slPostHoldsAValue = false;
foreach ($form_values_array as $slPostedValue) {
    if ($slPostedValue !== '')
        $slPostHoldsAValue = true;
}
if (!isset($_SERVER['REQUEST_METHOD']) || $_SERVER['REQUEST_METHOD'] !== 'POST' || !$slPostHoldsAValue)
{
    echo slFormatResultForm(false,'','');
    exit;
}
?>
{{RECAPTCHA_CHECK}}{{MAIL}}{{CUSTOM_CODE}}<?php
if (($res==true) && ($slErrorPhpMailReporting==1)) $message_error="";
echo slFormatResultForm($res,$message_error,'');
?>
