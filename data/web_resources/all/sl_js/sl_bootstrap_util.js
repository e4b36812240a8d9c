// Bootstrap behaviours of generated pages; jQuery is reached as sl$.
(function ($) {
    'use strict';
    if (!$)
        return;

    $(function () {
        // A collapsed navigation bar closes when one of its links is followed.
        $('.navbar-collapse a:not(.dropdown-toggle)').on('click', function () {
            var collapse = $(this).closest('.navbar-collapse');
            if (collapse.hasClass('in') && typeof collapse.collapse === 'function')
                collapse.collapse('hide');
        });
    });
})(window.sl$ || window.jQuery);
