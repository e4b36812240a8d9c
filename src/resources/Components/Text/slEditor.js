// The text editor's side of the page: every operation of the editor view is one call of slEditor.
// Arguments arrive as JavaScript string literals; nothing here joins them into HTML or script.
var slEditor = {
    mFontsMapSetter: {},
    mFontsMapGetter: {},
    mSelectionDefaultBackColor: "#3399FF",
    wasAnImage: false,
    mStyle: [],
    mNoUndoStacking: false,

    styleSelector: "p,h1,h2,h3,h4,h5,h6,td,th,div,ul,ol,li,table",

    ed: function () {
        return tinymce.activeEditor;
    },

    node: function () {
        return this.ed().selection.getNode();
    },

    exec: function (command, value) {
        return this.ed().execCommand(command, false, value);
    },

    addUndoLevel: function () {
        this.ed().undoManager.add();
    },

    // Before a paste: a level of its own, and the blocks the text holds, so that closing the step
    // knows which block the paste made.
    openUndoStep: function () {
        this.mBlocksBeforePaste = Array.prototype.slice.call(this.ed().getBody().children);
        this.addUndoLevel();
    },

    // The editor moves stray content into paragraphs on its next node change; done before the
    // level is taken, the level holds the text as it stays and no later change makes a step more.
    // A paste starting with a paragraph break at the end of the last block opens an empty block,
    // then, kept from nesting in it, leaves the words after it outside any block: that empty
    // block goes and the words become the paragraph in its place. Blocks the text held before
    // the paste stay.
    closeUndoStep: function () {
        var body = this.ed().getBody();
        var before = this.mBlocksBeforePaste || [];
        this.mBlocksBeforePaste = null;
        var blocks = /^(P|H[1-6]|DIV|PRE|BLOCKQUOTE)$/;
        var node = body.firstChild;
        while (node) {
            var next = node.nextSibling;
            var strayWords = next && (next.nodeType === Node.ELEMENT_NODE ? !this.ed().dom.isBlock(next)
                                                                           : /[^ \t\n\r\f]/.test(next.data || ""));
            if (strayWords && node.nodeType === Node.ELEMENT_NODE && blocks.test(node.nodeName)
                && before.indexOf(node) < 0 && this.isEmptyBlock(node))
                body.removeChild(node);
            node = next;
        }
        this.ed().nodeChanged();
        this.addUndoLevel();
    },

    // Line breaks at either end of pasted plain words, made as the page's own paragraph breaks
    // around the caret: its paste makes a leading one an empty paragraph more, and loses one of
    // two trailing ones at a paragraph's end. The caret is left where the words go.
    insertEdgeBreaks: function (leading, trailing) {
        var doc = this.ed().getDoc();
        var selection = doc.getSelection();
        this.mNoUndoStacking = true;
        if (!selection.isCollapsed)
            doc.execCommand("delete", false, null);
        doc.execCommand("defaultParagraphSeparator", false, "p");
        for (var i = 0; i < leading + trailing; ++i)
            doc.execCommand("insertParagraph", false, null);
        for (var j = 0; j < trailing; ++j)
            selection.modify("move", "backward", "character");
        this.mNoUndoStacking = false;
    },

    // After the words: the caret goes past the trailing breaks, where typing would have left it.
    passEdgeBreaks: function (trailing) {
        var selection = this.ed().getDoc().getSelection();
        for (var i = 0; i < trailing; ++i)
            selection.modify("move", "forward", "character");
    },

    mBlockElements: "p,h1,h2,h3,h4,h5,h6,div,li,pre,blockquote,td,th",

    // Before plain words are pasted: the empty paragraph they go into, if they go into one, and
    // how many paragraphs there are.
    notePlaceholder: function () {
        var ed = this.ed();
        var block = ed.dom.getParent(ed.selection.getNode(), ed.dom.isBlock);
        var empty = block && block !== ed.getBody() && this.isEmptyBlock(block);
        this.mEmptyBlock = empty ? block : null;
        this.mBlockCount = ed.getBody().querySelectorAll(this.mBlockElements).length;
    },

    // After a paste into an empty paragraph, the page may leave the break that held it open
    // after the words, or leave the paragraph itself, emptied, beside the lines it made: the
    // break goes, and the paragraph when the paste made one more than its lines.
    dropPlaceholder: function (lineCount) {
        var ed = this.ed();
        var block = this.mEmptyBlock;
        this.mEmptyBlock = null;
        if (!block || !ed.getBody().contains(block))
            return;
        if (this.isEmptyBlock(block)) {
            var made = ed.getBody().querySelectorAll(this.mBlockElements).length - this.mBlockCount;
            if (made === lineCount)
                block.parentNode.removeChild(block);
            return;
        }
        var last = block;
        while (last.lastChild)
            last = last.lastChild;
        if (last.nodeName === "BR" && !last.hasAttribute("data-mce-bogus"))
            last.parentNode.removeChild(last);
    },

    // A block holding nothing but line breaks, possibly inside formatting.
    isEmptyBlock: function (block) {
        return block.textContent.replace(/\ufeff/g, "") === ""
            && block.querySelectorAll("*").length === block.querySelectorAll("br,strong,b,em,i,u,span,font,sub,sup,s,strike").length;
    },

    // HTML copied from an editor, made fit for the page's own paste: that paste drops a collapsible
    // blank at either end of the fragment, or moves a trailing one into a paragraph of its own,
    // and makes a leading empty paragraph (the break before the copied words) a paragraph more.
    // No-break blanks at the ends, and the interchange break followed by the words of the next
    // paragraph in place of that empty one, keep the paste to what was copied. The fragment is
    // parsed in an inert document: nothing in it loads or runs.
    pasteableHtml: function (html) {
        var doc = document.implementation.createHTMLDocument("");
        var body = doc.body;
        body.innerHTML = html;
        var collapsible = /^[ \t\n\r\f]*$/;
        var blocks = /^(P|H[1-6]|DIV|LI|UL|OL|BLOCKQUOTE|PRE|TABLE)$/;
        var first = null, last = null;
        var walker = doc.createTreeWalker(body, NodeFilter.SHOW_TEXT, null, false);
        while (walker.nextNode()) {
            var text = walker.currentNode;
            var parent = text.parentNode;
            if (collapsible.test(text.data) && (parent === body || blocks.test(parent.nodeName)))
                continue;
            if (!first)
                first = text;
            last = text;
        }
        if (first)
            first.data = first.data.replace(/^[ \t\n\r\f]+/, "\u00a0");
        if (last)
            last.data = last.data.replace(/[ \t\n\r\f]+$/, "\u00a0");
        var content = function (node) {
            while (node && (node.nodeType === Node.COMMENT_NODE || /^(META|LINK|STYLE)$/.test(node.nodeName)
                            || (node.nodeType === Node.TEXT_NODE && collapsible.test(node.data))))
                node = node.nextSibling;
            return node;
        };
        var head = content(body.firstChild);
        if (!head || !blocks.test(head.nodeName) || !collapsible.test(head.textContent)
            || head.querySelector("img,table,ul,ol"))
            return body.innerHTML;
        var words = content(head.nextSibling);
        var lineBreak = doc.createElement("br");
        lineBreak.className = "Apple-interchange-newline";
        body.replaceChild(lineBreak, head);
        if (words && /^(P|DIV)$/.test(words.nodeName)) {
            while (words.firstChild)
                body.insertBefore(words.firstChild, words);
            body.removeChild(words);
        }
        return body.innerHTML;
    },

    // Keeps TinyMCE's copy of the style attribute equal to the attribute.
    syncMceStyle: function (element) {
        var style = element.getAttribute("style");
        if (style === null)
            element.removeAttribute("data-mce-style");
        else
            element.setAttribute("data-mce-style", style);
    },

    init: function () {
        var self = this;
        tinymce.init({
            selector: "#editor",
            toolbar: false,
            menubar: false,
            entity_encoding: "raw",
            // Images are saved closed by " />", the form the stored text is read in.
            element_format: "xhtml",
            statusbar: false,
            content_css: "sl_bootstrap/css/bootstrap.min.css,sl_general.css,$sl_tinymce.css",
            font_formats: "$FONT_FAMILIES$",
            setup: function (editor) {
                editor.on("ExecCommand", function (e) {
                    self.onExecCommand(e);
                });
                editor.on("init", function () {
                    self.onInit();
                });
                editor.on("BeforeAddUndo", function (e) {
                    if (self.mNoUndoStacking)
                        e.preventDefault();
                });
                editor.on("dragstart", function (e) {
                    e.preventDefault();
                    return false;
                });
                editor.on("NodeChange", function (e) {
                    self.onNodeChange(e.element);
                });
                editor.on("ObjectResized", function (e) {
                    self.onObjectResized(e.target);
                });
            }
        });
    },

    onInit: function () {
        var self = this;
        var editor = this.ed();
        this.parseFonts();
        var frame = document.getElementById("editor_ifr");
        frame.style.height = "100%";
        var body = editor.getBody();
        body.style.overflow = "hidden";
        body.style.padding = "$PADDING$";
        setTimeout(function () {
            if (self.node().nodeName !== "IMG")
                self.setSelectionColor(self.mSelectionDefaultBackColor, "white");
        }, 100);
        body.className = body.className + " clearfix";
        // The view waits for this mark: the editor starts after the page's load ends.
        document.title = "slEditorReady";
    },

    // List bullets take the size and colour of their text.
    onExecCommand: function (e) {
        var property;
        if (e.command === "fontsize" || e.command === "FontSize")
            property = "font-size";
        else if (e.command === "forecolor" || e.command === "ForeColor")
            property = "color";
        else
            return;
        var node = this.node();
        console.log("list format on " + node.nodeName);
        var items = $(node).find("li");
        if (items.length === 0)
            items = $(node).closest("li");
        items.removeAttr("data-mce-style");
        items.css(property, e.value);
    },

    onNodeChange: function (element) {
        var isImage = element && element.nodeName === "IMG";
        if (isImage && !this.wasAnImage) {
            this.setSelectionColor("transparent", "white");
            this.wasAnImage = true;
        } else if (!isImage && this.wasAnImage) {
            this.setSelectionColor(this.mSelectionDefaultBackColor, "white");
            this.wasAnImage = false;
        }
    },

    textWidth: function () {
        var doc = this.ed().getDoc();
        var padding = parseInt(doc.body.style.padding, 10);
        if (isNaN(padding))
            padding = 0;
        return doc.documentElement.clientWidth - 2 * padding;
    },

    percentOf: function (width) {
        var percent = width * 100 / this.textWidth();
        percent = Math.min(100, Math.max(10, percent));
        return percent.toFixed(2) + "%";
    },

    onObjectResized: function (target) {
        if (!target || target.getAttribute("data-sl-percent-mode") !== "true")
            return;
        var width = target.width;
        target.removeAttribute("height");
        target.setAttribute("width", this.percentOf(width));
    },

    undo: function () {
        this.exec("Undo");
    },

    redo: function () {
        this.exec("Redo");
    },

    toggleBold: function () { return this.exec("bold"); },
    toggleItalic: function () { return this.exec("italic"); },
    toggleUnderline: function () { return this.exec("underline"); },
    toggleStrikethrough: function () { return this.exec("strikethrough"); },
    toggleSuperscript: function () { return this.exec("superscript"); },
    toggleSubscript: function () { return this.exec("subscript"); },

    isCenteredImage: function (node) {
        return node.nodeName === "IMG" && node.style.marginLeft === "auto" && node.style.marginRight === "auto";
    },

    restoreMemMargin: function (image) {
        var memory = image.getAttribute("data-sl-mem-margin");
        if (memory)
            image.style.margin = memory;
        this.syncMceStyle(image);
    },

    toggleAlignLeft: function () {
        var node = this.node();
        if (this.isCenteredImage(node))
            this.restoreMemMargin(node);
        return this.exec("justifyLeft");
    },

    toggleAlignRight: function () {
        var node = this.node();
        if (this.isCenteredImage(node))
            this.restoreMemMargin(node);
        return this.exec("justifyRight");
    },

    toggleAlignCenter: function () {
        var node = this.node();
        if (node.nodeName !== "IMG")
            return this.exec("justifyCenter");
        if (!this.isCenteredImage(node)) {
            var s = node.style;
            node.setAttribute("data-sl-mem-margin",
                              [s.marginTop || "0px", s.marginRight || "0px", s.marginBottom || "0px", s.marginLeft || "0px"].join(" "));
            return this.exec("justifyCenter");
        }
        this.exec("justifyCenter");
        this.restoreMemMargin(node);
    },

    toggleAlignJustify: function () {
        return this.exec("justifyFull");
    },

    toggleList: function (command) {
        var style = this.currentStyle();
        this.mNoUndoStacking = true;
        var result;
        try {
            this.forceRemoveHeading();
            result = this.exec(command);
            if (style)
                this.ed().formatter.apply(style);
        } finally {
            this.mNoUndoStacking = false;
        }
        this.addUndoLevel();
        return result;
    },

    toggleUnorderedList: function () {
        return this.toggleList("InsertUnorderedList");
    },

    toggleOrderedList: function () {
        return this.toggleList("InsertOrderedList");
    },

    forceRemoveHeading: function () {
        var editor = this.ed();
        var node = this.node();
        if (editor.selection.isCollapsed() || /^h[1-9]$/i.test(node.nodeName)) {
            var heading = this.getHeading();
            if (heading)
                this.exec("mceToggleFormat", heading);
            return;
        }
        var content = editor.selection.getContent();
        if (!/<h[1-9]/i.test(content))
            return;
        var bookmark = editor.selection.getBookmark(2, true);
        editor.selection.setContent(content.replace(/<h[1-9](\s[^>]*)?>/gi, "<p>").replace(/<\/h[1-9]\s*>/gi, "</p>"));
        editor.selection.moveToBookmark(bookmark);
    },

    indent: function () { return this.exec("indent"); },
    outdent: function () { return this.exec("outdent"); },

    setLineHeight: function (lineHeight) {
        var node = this.node();
        var editor = this.ed();
        var targets = node === editor.getBody() ? node.children : [node];
        for (var i = 0; i < targets.length; ++i) {
            targets[i].style.lineHeight = lineHeight;
            this.syncMceStyle(targets[i]);
        }
        this.addUndoLevel();
    },

    setFontFamily: function (fontFamily) {
        this.cleanParentNodes("font-family");
        if (!this.mFontsMapSetter.hasOwnProperty(fontFamily))
            return false;
        return this.exec("fontname", this.mFontsMapSetter[fontFamily]);
    },

    setFontSize: function (fontSize) {
        this.cleanParentNodes("font-size");
        return this.exec("fontsize", fontSize);
    },

    setFontColor: function (fontColor) {
        this.cleanParentNodes("color");
        return this.exec("forecolor", fontColor);
    },

    setHeading: function (heading) {
        return this.exec("mceToggleFormat", heading);
    },

    removeSelection: function () {
        return this.exec("mceInsertContent", "");
    },

    // The text of an element without the caret marks TinyMCE keeps in it.
    plainText: function (element) {
        return element.textContent.replace(/\uFEFF/g, "");
    },

    linkOf: function (node) {
        return this.ed().dom.getParent(node, "a");
    },

    nonEmpty: function (value) {
        return typeof value === "string" && value.length > 0;
    },

    createLink: function (data, text, tooltip) {
        var editor = this.ed();
        var hasText = this.nonEmpty(text);
        var hasTooltip = this.nonEmpty(tooltip);
        var node = this.node();
        if (node.nodeName === "A") {
            if (hasText)
                this.modifyLinkText(text, true);
            if (hasTooltip)
                this.modifyLinkTooltip(tooltip, true);
            this.modifyLinkData(data, true);
            this.addUndoLevel();
            return;
        }
        var link = editor.dom.create("a", { href: "#" });
        link.setAttribute("data-sl-link", data);
        if (hasTooltip)
            link.setAttribute("title", tooltip);
        this.mNoUndoStacking = true;
        try {
            var range = editor.selection.getRng();
            if (!editor.selection.isCollapsed() && !hasText) {
                // The selected content moves into the link, which stays selected (an image too).
                link.appendChild(range.extractContents());
                range.insertNode(link);
                editor.selection.select(link, true);
            } else {
                if (!range.collapsed)
                    range.deleteContents();
                link.appendChild(editor.getDoc().createTextNode(hasText ? text : "#"));
                range.insertNode(link);
                editor.selection.select(link, true);
            }
        } finally {
            this.mNoUndoStacking = false;
        }
        this.addUndoLevel();
        editor.nodeChanged();
        return true;
    },

    // The link from the selection upwards; it gets its attributes with or without an undo level.
    modifyLink: function (noUndo, change) {
        var link = this.linkOf(this.node());
        if (!link)
            return false;
        change(link);
        if (noUndo !== true)
            this.addUndoLevel();
        return true;
    },

    modifyLinkData: function (data, noUndo) {
        return this.modifyLink(noUndo, function (link) {
            link.setAttribute("data-sl-link", data);
        });
    },

    modifyLinkTooltip: function (tooltip, noUndo) {
        return this.modifyLink(noUndo, function (link) {
            link.setAttribute("title", tooltip);
        });
    },

    // The text is plain text: markup in it stays text. A text equal to the link's keeps its
    // inner formatting.
    modifyLinkText: function (text, noUndo) {
        return this.modifyLink(noUndo, function (link) {
            if (slEditor.plainText(link) !== text)
                link.textContent = text;
        });
    },

    unlink: function () {
        return this.exec("unlink");
    },

    imageNode: function () {
        var node = this.node();
        return node.nodeName === "IMG" ? node : null;
    },

    createImage: function (url, width, height, data, percentMode) {
        var editor = this.ed();
        var image = this.imageNode();
        if (image) {
            image.setAttribute("src", url);
            image.setAttribute("data-mce-src", url);
            image.setAttribute("data-sl-image", data);
            image.setAttribute("height", percentMode ? "" : height);
            image.setAttribute("width", width);
            this.addUndoLevel();
            return true;
        }
        var attributes = {
            "data-sl-percent-mode": percentMode ? "true" : "false",
            "data-sl-image": data,
            "src": url,
            "title": "",
            "width": width
        };
        if (!percentMode)
            attributes.height = height;
        attributes.style = "margin:10px";
        attributes["data-sl-mem-margin"] = "10px";
        image = editor.dom.create("img", attributes);
        return this.exec("mceInsertContent", editor.dom.getOuterHTML(image));
    },

    modifyImageSize: function (width, height) {
        var image = this.imageNode();
        if (!image)
            return false;
        image.setAttribute("width", width);
        image.setAttribute("height", height);
        return true;
    },

    modifyImageTitle: function (text) {
        var image = this.imageNode();
        if (!image)
            return false;
        image.setAttribute("title", text);
        this.addUndoLevel();
        return true;
    },

    modifyImageData: function (data) {
        var image = this.imageNode();
        if (!image)
            return false;
        image.setAttribute("data-sl-image", data);
        return true;
    },

    switchImagePercentMode: function (activate) {
        var image = this.imageNode();
        if (!image)
            return false;
        var mode = image.getAttribute("data-sl-percent-mode");
        var pWidth = this.textWidth();
        if (mode === "true" && !activate) {
            var percentage = parseFloat(String(image.getAttribute("width")).replace("%", ""));
            // A picture far wider or taller than the text keeps a pixel on each side.
            var height = Math.max(1, Math.round(image.height));
            image.setAttribute("width", String(Math.max(1, Math.round(percentage * pWidth / 100))));
            image.setAttribute("height", String(height));
            image.setAttribute("data-sl-percent-mode", "false");
            return true;
        }
        if (mode === "false" && activate) {
            var width = image.width;
            image.removeAttribute("height");
            image.setAttribute("width", this.percentOf(width));
            image.setAttribute("data-sl-percent-mode", "true");
            return true;
        }
        return false;
    },

    setImageMargin: function (t, r, b, l) {
        var image = this.imageNode();
        if (!image)
            return false;
        var lengths = [t + "px", r + "px", b + "px", l + "px"];
        image.setAttribute("data-sl-mem-margin", lengths.join(" "));
        if (this.isCenteredImage(image))
            image.style.margin = lengths[0] + " auto " + lengths[2];
        else
            image.style.margin = lengths.join(" ");
        this.syncMceStyle(image);
        return true;
    },

    addDynamicStyle: function (name, styleCss) {
        if (this.mStyle.indexOf(name) >= 0)
            return;
        var editor = this.ed();
        var doc = editor.getDoc();
        var element = doc.createElement("style");
        element.className = "slStyles";
        element.type = "text/css";
        element.appendChild(doc.createTextNode(styleCss));
        doc.head.appendChild(element);
        editor.formatter.register(name, { selector: this.styleSelector, classes: name });
        this.mStyle.push(name);
    },

    removeAllCssStyles: function () {
        $(this.ed().getDoc().head).find("style.slStyles").remove();
        this.mStyle = [];
    },

    applyStyle: function (name) {
        this.mNoUndoStacking = true;
        try {
            this.clearFormat();
            if (this.nonEmpty(name))
                this.ed().formatter.apply(name);
        } finally {
            this.mNoUndoStacking = false;
        }
        this.addUndoLevel();
    },

    addFont: function (url, name, cssName) {
        var editor = this.ed();
        editor.dom.loadCSS(url);
        editor.settings.font_formats = (editor.settings.font_formats || "") + name + "=" + cssName + ";";
    },

    rebuildFontIndex: function () {
        this.parseFonts();
    },

    cleanParentNodes: function (styleAttr) {
        var editor = this.ed();
        if (editor.selection.isCollapsed())
            return;
        var selected = editor.selection.getContent({ format: "text" });
        var pattern = new RegExp("(^|;)\\s*" + styleAttr + "\\s*:[^;]+;?");
        var body = editor.getBody();
        for (var node = this.node(); node && node !== body && node.textContent === selected; node = node.parentNode) {
            if (node.nodeType !== 1 || !node.hasAttribute("style") || !node.hasAttribute("data-mce-style"))
                continue;
            node.setAttribute("style", node.getAttribute("style").replace(pattern, "$1"));
            node.setAttribute("data-mce-style", node.getAttribute("data-mce-style").replace(pattern, "$1"));
        }
    },

    clearFormat: function () {
        var editor = this.ed();
        var node = this.node();
        if (node.nodeName === "IMG")
            node = node.parentNode;
        if (this.node() !== editor.getBody() && node !== editor.getBody()) {
            node.removeAttribute("style");
            node.removeAttribute("data-mce-style");
            node.removeAttribute("class");
        }
        this.exec("removeformat");
    },

    // The first registered text style that applies to the selection.
    currentStyle: function () {
        if (this.mStyle.length === 0)
            return "";
        var matches = this.ed().formatter.matchAll(this.mStyle);
        for (var i = 0; i < matches.length; ++i) {
            if (this.mStyle.indexOf(matches[i]) >= 0)
                return matches[i];
        }
        return "";
    },

    getFormat: function () {
        var editor = this.ed();
        var start = editor.selection.getStart();
        var element = start.nodeType === 1 ? start : start.parentNode;
        var computed = editor.getWin().getComputedStyle(element, null);
        var node = this.node();
        return {
            bold: editor.queryCommandState("bold"),
            italic: editor.queryCommandState("italic"),
            underline: editor.queryCommandState("underline"),
            strikethrough: editor.queryCommandState("strikethrough"),
            superscript: editor.queryCommandState("superscript"),
            subscript: editor.queryCommandState("subscript"),
            align: computed.textAlign,
            isList: this.isList(node),
            unorderedList: editor.queryCommandState("InsertUnorderedList"),
            orderedList: editor.queryCommandState("InsertOrderedList"),
            lineHeight: this.getLineHeight(),
            fontFamily: this.getFontFamily(computed.fontFamily),
            fontSize: String(computed.fontSize).replace("px", ""),
            fontColor: computed.color,
            heading: this.getHeading(),
            style: this.currentStyle(),
            link: this.isLink(node),
            image: this.isImage(node),
            height: editor.getDoc().documentElement.scrollHeight
        };
    },

    isList: function (node) {
        return node.nodeName === "LI" || this.ed().selection.getContent().indexOf("li") >= 0;
    },

    isLink: function (node) {
        var link = this.linkOf(node);
        if (!link)
            return false;
        return {
            data: link.getAttribute("data-sl-link") || "",
            tooltip: link.getAttribute("title") || "",
            text: this.plainText(link)
        };
    },

    // Margin lengths without their unit.
    marginNumbers: function (text) {
        var parts = String(text).replace(/px/g, "").replace(/;/g, "").split(/\s+/).filter(function (part) {
            return part.length > 0;
        });
        if (parts.length === 1)
            return [parts[0], parts[0], parts[0], parts[0]];
        if (parts.length === 2)
            return [parts[0], parts[1], parts[0], parts[1]];
        if (parts.length === 3)
            return [parts[0], parts[1], parts[2], parts[1]];
        return parts.slice(0, 4);
    },

    isImage: function (node) {
        if (!node || node.nodeName !== "IMG")
            return false;
        var style = node.getAttribute("style") || "";
        var align = "none";
        if (style.indexOf("float: right") >= 0)
            align = "right";
        else if (style.indexOf("float: left") >= 0)
            align = "left";
        else if (style.indexOf("auto") >= 0)
            align = "center";
        var width, height;
        if (node.hasAttribute("data-sl-percent-mode")) {
            width = node.width;
            height = node.height;
        } else {
            width = node.getAttribute("width");
            height = node.getAttribute("height");
        }
        var s = node.style;
        var margin = [s.marginTop, s.marginRight, s.marginBottom, s.marginLeft].map(function (value) {
            return String(value || "0").replace("px", "");
        });
        var memory = node.getAttribute("data-sl-mem-margin");
        if (memory) {
            var remembered = this.marginNumbers(memory);
            if (remembered.length === 4) {
                if (remembered[1] !== margin[1])
                    margin[1] = remembered[1];
                if (remembered[3] !== margin[3])
                    margin[3] = remembered[3];
            }
        }
        return {
            src: node.getAttribute("src"),
            width: width,
            height: height,
            data: node.getAttribute("data-sl-image") || "",
            title: node.getAttribute("title") || "",
            align: align,
            percentMode: node.getAttribute("data-sl-percent-mode"),
            margin: margin
        };
    },

    getLineHeight: function () {
        var editor = this.ed();
        var body = editor.getBody();
        for (var node = editor.selection.getStart(); node && node !== body; node = node.parentNode) {
            if (node.nodeType === 1 && node.style.lineHeight)
                return node.style.lineHeight;
        }
        return "1.43";
    },

    normaliseFont: function (value) {
        return String(value).replace(/'/g, "").replace(/"/g, "").replace(/, /g, ",").toLowerCase();
    },

    parseFonts: function () {
        var formats = this.ed().settings.font_formats || "";
        if (formats.charAt(formats.length - 1) === ";")
            formats = formats.substring(0, formats.length - 1);
        this.mFontsMapSetter = {};
        this.mFontsMapGetter = {};
        var parts = formats.split(";");
        for (var i = 0; i < parts.length; ++i) {
            var equal = parts[i].indexOf("=");
            if (equal < 0)
                continue;
            var name = parts[i].substring(0, equal);
            var value = parts[i].substring(equal + 1);
            this.mFontsMapSetter[name] = value;
            this.mFontsMapGetter[name] = this.normaliseFont(value);
        }
    },

    getFontFamily: function (computedStyle) {
        if (!computedStyle)
            return "";
        var wanted = this.normaliseFont(computedStyle);
        for (var name in this.mFontsMapGetter) {
            if (this.mFontsMapGetter.hasOwnProperty(name) && this.mFontsMapGetter[name] === wanted)
                return name;
        }
    },

    getHeading: function () {
        var formatter = this.ed().formatter;
        for (var level = 1; level <= 6; ++level) {
            if (formatter.match("h" + level))
                return "h" + level;
        }
        return false;
    },

    save: function () {
        return this.ed().getContent({ format: "html" });
    },

    hasSelection: function () {
        var range = this.ed().selection.getRng();
        return range.startOffset !== range.endOffset;
    },

    setSelectionColor: function (back, fore) {
        var doc = this.ed().getDoc();
        var element = doc.getElementById("slSelectionColor");
        if (!element) {
            element = doc.createElement("style");
            element.id = "slSelectionColor";
            element.type = "text/css";
            doc.head.appendChild(element);
        }
        element.textContent = "::selection{background-color: " + back + " !important;color: " + fore + ";}";
    }
};

slEditor.init();
