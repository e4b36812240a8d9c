// Social share bar: sizes the buttons and opens the share address of a button.
(function ($) {
    'use strict';
    if (!$)
        return;

    $(function () {
        $('.sl-sharebar').each(function () {
            var bar = $(this);
            var size = bar.attr('data-sl-size') || '32px';
            var spacing = bar.attr('data-sl-spacing') || '0px';
            bar.find('.sl-button-sharebar').css({width: size, height: size, marginBottom: spacing});
        });
        $(document).on('click', '.sl-button-sharebar', function () {
            var url = this.getAttribute('data-sl-url');
            if (url && /^https?:\/\//i.test(url))
                window.open(url, '_blank', 'noopener,width=600,height=500');
        });
    });
})(window.sl$ || window.jQuery);
