// Helpers loaded in the head of every generated page, before any library.
(function () {
    'use strict';

    var SlVanilla = {};

    SlVanilla.ready = function (callback) {
        if (document.readyState !== 'loading') {
            callback();
            return;
        }
        document.addEventListener('DOMContentLoaded', callback);
    };

    // The value of a query parameter of the page address, null when absent.
    SlVanilla.queryParameter = function (name) {
        var pairs = window.location.search.replace(/^\?/, '').split('&');
        for (var i = 0; i < pairs.length; i++) {
            var parts = pairs[i].split('=');
            if (decodeURIComponent(parts[0]) === name)
                return parts.length > 1 ? decodeURIComponent(parts[1].replace(/\+/g, ' ')) : '';
        }
        return null;
    };

    SlVanilla.escapeHtml = function (text) {
        return String(text).replace(/[&<>"']/g, function (c) {
            return {'&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;'}[c];
        });
    };

    window.SlVanilla = SlVanilla;

    var SlFxMarket = {};

    // The site's folder in the address, with a trailing "/": what precedes the last
    // "/<storeFolder>/" (where the server rewrites storefront addresses), else the page's folder.
    SlFxMarket.detectPublicFolder = function (storeFolder) {
        var path = window.location.pathname;
        var at = path.lastIndexOf('/' + storeFolder + '/');
        if (at >= 0)
            return path.substring(0, at + 1);
        return path.substring(0, path.lastIndexOf('/') + 1);
    };

    window.SlFxMarket = SlFxMarket;
})();
