// Behaviours shared by every generated page: the go-to-top arrow and anchor scrolling.
(function ($) {
    'use strict';
    if (!$)
        return;

    $(function () {
        var arrow = $('#sl_to_the_top');
        if (arrow.length) {
            var update = function () {
                arrow.toggleClass('sl-visible', $(window).scrollTop() > 200);
            };
            $(window).on('scroll', update);
            update();
            arrow.on('click', function (event) {
                event.preventDefault();
                $('html, body').animate({scrollTop: 0}, 400);
            });
        }

        $('a[href^="#sl-anchor-"]').on('click', function (event) {
            var target = $(this.getAttribute('href'));
            if (!target.length)
                return;
            event.preventDefault();
            $('html, body').animate({scrollTop: target.offset().top}, 400);
        });
    });
})(window.sl$ || window.jQuery);
