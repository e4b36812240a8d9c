// Photo albums: opens the links of an album in the blueimp lightbox.
(function ($) {
    'use strict';
    if (!$ || !window.blueimp)
        return;

    function albumLinks(link) {
        var album = link.getAttribute('data-gallery') || link.getAttribute('data-sl-gallery');
        if (!album)
            return [link];
        return $('a[data-gallery="' + album + '"], a[data-sl-gallery="' + album + '"]').get();
    }

    $(function () {
        $(document).on('click', 'a.' + (window.slImageGalleryIdLinkSelectorPattern || 'sl-gal-link'), function (event) {
            event.preventDefault();
            var links = albumLinks(this);
            blueimp.Gallery(links, {index: links.indexOf(this), container: '#sl-gallery', event: event});
        });

        $('.' + (window.slCarouselIdSelectorPattern || 'sl-compcarousel')).each(function () {
            var carousel = this;
            var links = $('a.' + (window.slCarouselIdLinkSelectorPattern || 'sl-compcarousel-link'), carousel).get();
            if (links.length)
                blueimp.Gallery(links, {container: carousel, carousel: true});
        });
    });
})(window.sl$ || window.jQuery);
