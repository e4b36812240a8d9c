// Contact forms: sends a form by POST to its handler and shows the answer.
(function ($) {
    'use strict';
    if (!$)
        return;

    var formPrefix = 'sl-form-';

    function formId(form) {
        var id = form.attr('id') || '';
        return id.indexOf(formPrefix) === 0 ? id.substring(formPrefix.length) : '';
    }

    function postUrl(form) {
        var action = form.attr('action');
        if (action)
            return action;
        var pattern = (window.SlJsVariable && SlJsVariable.form_post_url) || 'sl_php/comp/{{slId}}/form_post.php';
        return pattern.replace('{{slId}}', encodeURIComponent(formId(form)));
    }

    // Each key is one of the site's web messages, in every language.
    function translate(key) {
        return window.SlTranslator ? SlTranslator.tr(key) : key;
    }

    function showResult(form, success, message) {
        var box = form.find('.sl-form-result');
        if (!box.length) {
            box = $('<div class="sl-form-result alert" role="alert"></div>');
            form.append(box);
        }
        box.removeClass('alert-success alert-danger').addClass(success ? 'alert-success' : 'alert-danger');
        box.text(message);
    }

    // The handler answers a JSON object {success, message}; anything else is shown as an error.
    function parseAnswer(text) {
        try {
            var answer = JSON.parse(text);
            return {success: !!answer.success, message: String(answer.message || '')};
        } catch (e) {
            return {success: false, message: String(text)};
        }
    }

    function send(form) {
        var data = new FormData(form[0]);
        // The handler picks the labels by the site's language codes: the page's language, not
        // the language of the web messages.
        data.append('lng', (window.SlPageContext && SlPageContext.lang_filename) || '');
        data.append('message_error_recaptcha', translate('recaptcha not validated !'));
        var recaptcha = form.find('.g_recaptcha');
        if (recaptcha.length && window.grecaptcha && recaptcha.data('sl-widget') !== undefined)
            data.append('g-recaptcha-response', grecaptcha.getResponse(recaptcha.data('sl-widget')));

        $.ajax({url: postUrl(form), type: 'POST', data: data, processData: false, contentType: false,
                dataType: 'text'})
            .done(function (text) {
                var answer = parseAnswer(text);
                var custom = form.attr('data-custom-success-message');
                if (answer.success) {
                    showResult(form, true, custom || answer.message || translate('form successfully sent !'));
                    form[0].reset();
                } else {
                    showResult(form, false, answer.message || translate('form:message not sent'));
                }
            })
            .fail(function () {
                showResult(form, false, translate('form:message not sent'));
            });
    }

    // Renders each widget once; false while the reCAPTCHA library is not ready.
    function renderRecaptchas() {
        if (!window.grecaptcha || typeof grecaptcha.render !== 'function')
            return false;
        $('.g_recaptcha').each(function () {
            var element = $(this);
            if (element.data('sl-widget') === undefined)
                element.data('sl-widget', grecaptcha.render(this, {sitekey: element.attr('data-sitekey')}));
        });
        return true;
    }

    // Also usable as the library's onload callback.
    window.slRecaptchaOnLoad = renderRecaptchas;

    $(function () {
        $('form[id^="' + formPrefix + '"]').on('submit', function (event) {
            event.preventDefault();
            send($(this));
        });
        // The library loads with async and defer and is rendered explicitly: wait for it.
        if ($('.g_recaptcha').length && !renderRecaptchas()) {
            var waited = 0;
            var timer = setInterval(function () {
                waited += 200;
                if (renderRecaptchas() || waited >= 30000)
                    clearInterval(timer);
            }, 200);
        }
    });
})(window.sl$ || window.jQuery);
