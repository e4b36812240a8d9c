// Photo albums of the generated site: album links and grid thumbnails open the page's one
// lightbox (#sl-gallery); carousels fill their slides from the album's photo list
// (gal_<lang>.json), found through their hidden link.
(function ($) {
    'use strict';
    if (!$ || !window.blueimp || !window.blueimp.Gallery)
        return;

    var lightbox = '#sl-gallery';
    var albumsFolder = 'sl_p_albums/';

    function setting(name, fallback) {
        return window[name] || fallback;
    }

    // The photo list holds addresses from the site root; the link's own address says where
    // that root is seen from this page.
    function rootOf(url) {
        var at = url.indexOf(albumsFolder);
        return at > 0 ? url.substring(0, at) : '';
    }

    function openLightbox(links, index, event, withThumbs) {
        $(lightbox).toggleClass('sl-gallery-no-indicator', !withThumbs);
        $(lightbox).find('.indicator').css('display', withThumbs ? '' : 'none');
        return blueimp.Gallery(links, {index: index, container: lightbox, event: event});
    }

    // The slides of an album's photo list, whose addresses are seen from root.
    function slidesOf(photos, root) {
        return $.map(photos, function (photo) {
            return {
                href: root + photo.href,
                thumbnail: photo.thumbnail ? root + photo.thumbnail : undefined,
                title: photo.title || ''
            };
        });
    }

    // A link to an album names its photo list: the lightbox shows the album's photos, not the
    // link's own address.
    function openAlbum(link, event) {
        var list = link.getAttribute('data-gal');
        if (!list) {
            var links = albumLinks(link);
            openLightbox(links, links.indexOf(link), event, true);
            return;
        }
        var root = rootOf(list);
        $.getJSON(list).done(function (photos) {
            if ($.isArray(photos) && photos.length)
                openLightbox(slidesOf(photos, root), 0, undefined, true);
        });
    }

    function albumLinks(link) {
        var album = link.getAttribute('data-gallery') || link.getAttribute('data-sl-gallery');
        if (!album)
            return [link];
        return $('a').filter(function () {
            return this.getAttribute('data-gallery') === album || this.getAttribute('data-sl-gallery') === album;
        }).get();
    }

    function bindGrid(row) {
        var withThumbs = !$(row).hasClass(setting('slImageGalleryNoIndicatior', 'sl-image-gallery-no-thumbs'));
        $('img[data-src]', row).each(function () {
            if (!this.getAttribute('src') || this.getAttribute('src') === '#')
                this.setAttribute('src', this.getAttribute('data-src'));
        });
        $(row).on('click', 'a', function (event) {
            event.preventDefault();
            var links = $('a', row).get();
            openLightbox(links, links.indexOf(this), event, withThumbs);
        });
    }

    // The pinned library fits a photo in its slide through its "contain" class and has no
    // cover of its own: a rule of ours makes the photo fill the slide, cropped.
    var coverClass = 'sl-gallery-cover';
    var containClass = 'blueimp-gallery-contain';

    function addCoverRule() {
        var id = 'sl-gallery-cover-rule';
        if (document.getElementById(id))
            return;
        var selector = '.blueimp-gallery.' + coverClass + ' > .slides > .slide > .slide-content';
        var style = document.createElement('style');
        style.id = id;
        style.textContent = selector + ', ' + selector + ' > img'
            + ' { width: 100%; height: 100%; max-width: none; max-height: none; object-fit: cover; }';
        document.head.appendChild(style);
    }

    function bindCarousel(link) {
        var list = link.getAttribute('data-gal');
        var container = $(link).nextAll('.blueimp-gallery-carousel').get(0);
        if (!list || !container)
            return;
        var root = rootOf(list);
        var autostart = link.getAttribute('data-gal-autostart') !== 'false';
        var duration = parseInt(link.getAttribute('data-gal-duration'), 10);
        var mode = link.getAttribute('data-gal-display-mode') === 'contain' ? 'contain' : 'cover';
        if (mode === 'cover')
            addCoverRule();
        $(container).toggleClass(coverClass, mode === 'cover').toggleClass(containClass, mode === 'contain');
        if (link.getAttribute('data-gal-startwithoverlay') === 'true')
            $(container).addClass('blueimp-gallery-controls');
        $.getJSON(list).done(function (photos) {
            if (!$.isArray(photos) || !photos.length)
                return;
            var slides = slidesOf(photos, root);
            blueimp.Gallery(slides, {
                container: container,
                carousel: true,
                startSlideshow: autostart,
                slideshowInterval: duration > 0 ? duration : 5000
            });
            $(container).attr('data-sl-slides', slides.length);
        });
    }

    $(function () {
        $(document).on('click', 'a.' + setting('slImageGalleryIdLinkSelectorPattern', 'sl-gal-link'), function (event) {
            event.preventDefault();
            openAlbum(this, event);
        });

        $('.' + setting('slImageGalleryClassSelector', 'sl-image-gallery-tobind')).each(function () {
            bindGrid(this);
        });

        var linkPrefix = setting('slCarouselIdLinkSelectorPattern', 'sl-compcarousel-link') + '-';
        $('a[id^="' + linkPrefix + '"]').each(function () {
            bindCarousel(this);
        });
    });
})(window.sl$ || window.jQuery);
