// Menu component: holds a bar marked "sl-always-on-top" at the top of the window once the page
// scrolls past it. The component then gets Bootstrap's "navbar-fixed-top" and a placeholder of
// its height keeps the page from jumping; without "sl-aot-fluid" the bar keeps the width and place
// of its column. Written for old engines too (the editor's web view): ES5 only.
(function ($) {
    'use strict';
    if (!$)
        return;

    var fixedClass = 'navbar-fixed-top';

    function StickyMenu(root) {
        this.root = root;
        this.fluid = root.children('nav').hasClass('sl-aot-fluid');
        this.placeholder = $('<div class="sl-menu-placeholder" aria-hidden="true"></div>').hide().insertBefore(root);
        this.fixed = false;
    }

    // Where the bar sits in the page: its own place, or its placeholder's while it is held.
    StickyMenu.prototype.naturalTop = function () {
        return (this.fixed ? this.placeholder : this.root).offset().top;
    };

    StickyMenu.prototype.hold = function () {
        this.placeholder.height(this.root.outerHeight()).show();
        this.root.addClass(fixedClass);
        this.fixed = true;
        this.place();
    };

    StickyMenu.prototype.release = function () {
        this.root.removeClass(fixedClass).css({left: '', right: '', width: ''});
        this.placeholder.hide();
        this.fixed = false;
    };

    StickyMenu.prototype.place = function () {
        if (!this.fixed || this.fluid)
            return;
        this.root.css({left: this.placeholder.offset().left + 'px', right: 'auto',
                       width: this.placeholder.outerWidth() + 'px'});
    };

    StickyMenu.prototype.update = function () {
        var scrolled = $(window).scrollTop() > this.naturalTop();
        if (scrolled && !this.fixed)
            this.hold();
        else if (!scrolled && this.fixed)
            this.release();
        else
            this.place();
    };

    $(function () {
        var menus = [];
        $('.sl-menu-init').each(function () {
            var root = $(this);
            if (root.children('nav').hasClass('sl-always-on-top'))
                menus.push(new StickyMenu(root));
        });
        if (!menus.length)
            return;
        var update = function () {
            for (var i = 0; i < menus.length; ++i)
                menus[i].update();
        };
        $(window).on('scroll resize', update);
        update();
    });
})(window.jQuery);
