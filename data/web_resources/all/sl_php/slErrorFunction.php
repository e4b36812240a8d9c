<?php
// Last error of the site's PHP helpers.

$GLOBALS['sl_last_error'] = '';

function slSetError($text)
{
    $GLOBALS['sl_last_error'] = (string)$text;
}

function slClearError()
{
    $GLOBALS['sl_last_error'] = '';
}

function slGetError()
{
    return $GLOBALS['sl_last_error'];
}
