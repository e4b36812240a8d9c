// Search box of the menu component: looks the typed words up in the site's search index of the
// page's language (SlJsVariable.search_index_filename, one JSON object: "pages_infos", the pages
// with their title and url, and "word_index", each indexed word with the numbers of the pages
// that hold it) and lists the pages that hold every word in the box's "sl-srch-results".
// Written for old engines too (the editor's web view): ES5 only.
(function ($) {
    'use strict';
    if (!$)
        return;

    var minimumLength = 3;
    var request = null;

    function indexUrl() {
        var pattern = window.SlJsVariable && SlJsVariable.search_index_filename;
        if (!pattern)
            return '';
        var lang = (window.SlPageContext && SlPageContext.lang_filename) || document.documentElement.lang || '';
        return pattern.replace('{{lang}}', encodeURIComponent(lang));
    }

    // One download per page; a failed one is tried again at the next search.
    function loadIndex() {
        if (request)
            return request;
        var url = indexUrl();
        if (!url)
            return $.Deferred().reject().promise();
        request = $.ajax({url: url, dataType: 'text'}).then(function (text) {
            var index = JSON.parse(text);
            if (!index || !Array.isArray(index.pages_infos) || typeof index.word_index !== 'object')
                throw new Error('search index unreadable');
            return index;
        });
        request.fail(function () {
            request = null;
        });
        return request;
    }

    // The words as the index holds them: accents and other signs dropped, lower case.
    function searchWords(text) {
        var plain = String(text);
        if (plain.normalize)
            plain = plain.normalize('NFD');
        plain = plain.replace(/[^a-zA-Z0-9\s\-]/g, '').toLowerCase();
        return $.grep(plain.split(/[\s\-]+/), function (word) {
            return word.length >= minimumLength;
        });
    }

    // Numbers of the pages that hold every word, each word found inside an indexed word.
    function matchingPages(index, words) {
        var found = null;
        $.each(words, function (unused, word) {
            var pages = {};
            $.each(index.word_index, function (indexed, numbers) {
                if (indexed.indexOf(word) === -1 || !Array.isArray(numbers))
                    return;
                $.each(numbers, function (unused2, number) {
                    pages[number] = true;
                });
            });
            if (found) {
                $.each(found, function (number) {
                    if (!pages[number])
                        delete found[number];
                });
            } else {
                found = pages;
            }
        });
        var numbers = [];
        $.each(found || {}, function (number) {
            numbers.push(parseInt(number, 10));
        });
        return numbers.sort(function (a, b) {
            return a - b;
        });
    }

    function countText(count) {
        var pattern = window.SlTranslator ? SlTranslator.tr('%1 result found !') : '%1';
        return pattern.replace('%1', String(count));
    }

    // Titles and addresses come from the site's pages: set as text and attribute, never as markup.
    function showResults(box, index, numbers) {
        var list = $('<ul></ul>');
        $.each(numbers, function (unused, number) {
            var page = index.pages_infos[number];
            if (!page || !page.url)
                return;
            var link = $('<a></a>').attr('href', String(page.url)).text(String(page.title || page.url));
            list.append($('<li></li>').append(link));
        });
        box.empty()
            .append($('<div class="sl-srch-count"></div>').text(countText(list.children().length)))
            .append(list)
            .addClass('sl-srch-open');
    }

    function close(box) {
        box.removeClass('sl-srch-open').empty();
    }

    function search(form) {
        var box = form.find('.sl-srch-results');
        var words = searchWords(form.find('.sl-srch-input').val());
        if (!words.length) {
            close(box);
            return;
        }
        loadIndex().done(function (index) {
            showResults(box, index, matchingPages(index, words));
        }).fail(function () {
            close(box);
        });
    }

    $(function () {
        $('.sl-menu-init form.navbar-form').each(function () {
            var form = $(this);
            var input = form.find('.sl-srch-input');
            var timer = null;
            form.on('submit', function (event) {
                event.preventDefault();
                search(form);
            });
            input.on('input', function () {
                window.clearTimeout(timer);
                timer = window.setTimeout(function () {
                    search(form);
                }, 250);
            });
            input.on('keydown', function (event) {
                if (event.key === 'Escape' || event.keyCode === 27)
                    close(form.find('.sl-srch-results'));
            });
        });
        // A click elsewhere closes the open results.
        $(document).on('click', function (event) {
            $('.sl-menu-init .sl-srch-results.sl-srch-open').each(function () {
                var box = $(this);
                if (!$.contains(box.closest('form')[0], event.target))
                    close(box);
            });
        });
    });
})(window.jQuery);
