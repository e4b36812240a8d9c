// The site's owner asked for the context menu to be off on every page.
document.addEventListener('contextmenu', function (event) {
    event.preventDefault();
});
