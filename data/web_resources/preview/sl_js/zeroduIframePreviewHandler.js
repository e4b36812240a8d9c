// Preview of a page shown inside a frame: links leave the frame instead of opening in it.
(function () {
    'use strict';
    if (window.self === window.top)
        return;

    document.addEventListener('click', function (event) {
        var link = event.target.closest ? event.target.closest('a[href]') : null;
        if (!link || link.getAttribute('target') || link.getAttribute('href').charAt(0) === '#')
            return;
        link.setAttribute('target', '_top');
    });
})();
