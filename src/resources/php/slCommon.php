<?php
// Common code of the site's PHP pages and form handlers.
// Each {{...}} stands for one whole PHP value written by the generator.

require_once __DIR__ . '/phpmailer/src/Exception.php';
require_once __DIR__ . '/phpmailer/src/PHPMailer.php';
require_once __DIR__ . '/phpmailer/src/SMTP.php';
require_once __DIR__ . '/slStaticFunction.php';
require_once __DIR__ . '/slErrorFunction.php';

use PHPMailer\PHPMailer\PHPMailer;

$GLOBALS['slEmailSettings'] = {{ARRAY_EMAIL_SETTINGS}};
{{ASSIGN_PASSWORD}}
$slErrorPhpMailReporting = 0;
{{REPORT_PHP_MAIL_ERROR}}
$GLOBALS['sl_site_mail'] = {{GLOBAL_MAIL}};
$GLOBALS['sl_site_mail_subject'] = {{GLOBAL_MAIL_SUBJECT}};
$GLOBALS['sl_default_mail_subject'] = {{DEFAULT_MAIL_SUBJECT}};

// Sends through SMTP when the settings have an enabled "smtp" entry, else through PHP's mail().
function setSMTPSettings($mailer, $settings)
{
    if (!isset($settings['smtp']) || !is_array($settings['smtp']))
        return;
    $smtp = $settings['smtp'];
    if (!isset($smtp['enabled']) || $smtp['enabled'] != 1)
        return;
    $mailer->isSMTP();
    $mailer->Host = isset($smtp['host']) ? $smtp['host'] : '';
    $mailer->Port = isset($smtp['port']) ? (int)$smtp['port'] : 25;
    $protocol = isset($smtp['protocol']) ? strtolower($smtp['protocol']) : '';
    if ($protocol === 'ssl') {
        $mailer->SMTPSecure = PHPMailer::ENCRYPTION_SMTPS;
    } elseif ($protocol === 'tls') {
        $mailer->SMTPSecure = PHPMailer::ENCRYPTION_STARTTLS;
    } else {
        $mailer->SMTPSecure = '';
        $mailer->SMTPAutoTLS = false;
    }
    $mailer->SMTPAuth = isset($smtp['authentication']) && $smtp['authentication'] == 1;
    if ($mailer->SMTPAuth) {
        $mailer->Username = isset($smtp['user']) ? $smtp['user'] : '';
        $mailer->Password = isset($smtp['password']) ? $smtp['password'] : '';
    }
}

// Sends message as UTF-8 plain text to the ";"-separated recipients. The sender is the site's
// address; a visitor's address only goes into Reply-To, once validated.
function slSendMail($recipients, $title, $message, $replyTo = '')
{
    slClearError();
    $recipients = slHeaderText($recipients);
    if ($recipients === '')
        $recipients = slHeaderText($GLOBALS['sl_site_mail']);
    $title = slHeaderText($title);
    if ($title === '')
        $title = slHeaderText($GLOBALS['sl_site_mail_subject']);
    if ($title === '')
        $title = slHeaderText($GLOBALS['sl_default_mail_subject']);
    // The site's owner is to blame, not the visitor: the cause goes to the server's log and the
    // visitor reads the form's own failure sentence, in the page's language.
    if ($recipients === '') {
        error_log('slSendMail: No email: the form has no address to send to');
        slSetError('');
        return false;
    }

    $addresses = array();
    foreach (explode(';', $recipients) as $address) {
        $address = trim($address);
        if ($address !== '')
            $addresses[] = $address;
    }
    if (count($addresses) == 0 || !slIsValidEmail($addresses[0])) {
        error_log('slSendMail: Invalid email ! (' . (count($addresses) ? $addresses[0] : '') . ')');
        slSetError('');
        return false;
    }

    $siteMail = slHeaderText($GLOBALS['sl_site_mail']);
    $from = slIsValidEmail($siteMail) ? $siteMail : $addresses[0];
    $replyTo = slHeaderText($replyTo);

    $mailer = null;
    try {
        $mailer = new PHPMailer(true);
        $mailer->CharSet = PHPMailer::CHARSET_UTF8;
        $mailer->isHTML(false);
        setSMTPSettings($mailer, $GLOBALS['slEmailSettings']);
        $mailer->setFrom($from);
        if ($replyTo !== '' && slIsValidEmail($replyTo))
            $mailer->addReplyTo($replyTo);
        foreach ($addresses as $address) {
            if (slIsValidEmail($address))
                $mailer->addAddress($address);
        }
        $mailer->Subject = $title;
        $mailer->Body = (string)$message;
        $mailer->send();
    } catch (\Throwable $e) {
        // PHP 8 raises errors too (a NUL byte handed to mail() is a ValueError).
        return slMailFailed($mailer, $e);
    } catch (\Exception $e) {
        return slMailFailed($mailer, $e);
    }
    return true;
}

// The cause goes to the server's log only: PHP's and the mailer's texts are not for visitors,
// whose form shows its own failure message for an empty error.
function slMailFailed($mailer, $e)
{
    $cause = ($mailer !== null && $mailer->ErrorInfo !== '') ? $mailer->ErrorInfo : $e->getMessage();
    error_log('slSendMail: the mail was not sent: ' . get_class($e) . ': ' . $cause);
    slSetError('');
    return false;
}
?>
