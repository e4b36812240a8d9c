<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>WebFontManager</name>
    <message>
        <source>pangram</source>
        <translation>The quick brown fox jumps over the lazy dog</translation>
    </message>
</context>
<context>
    <name>WebFontEditorWidget</name>
    <message>
        <source>Description web font site=%1</source>
        <translation>Type the name of a font family of the Google Fonts catalogue.
Browse the families at %1</translation>
    </message>
</context>
<context>
    <name>InspectorCompMenu</name>
    <message>
        <source>menu-Alignement</source>
        <translation>Alignment</translation>
    </message>
    <message>
        <source>Tooltip - Hide brand small menu mode</source>
        <translation>Hide the brand text while the menu is collapsed on small screens</translation>
    </message>
    <message>
        <source>Tooltip - Hide logo on small menu mode</source>
        <translation>Hide the logo while the menu is collapsed on small screens</translation>
    </message>
    <message>
        <source>Menu Inspector - no AOT Menu in XS</source>
        <translation>On the XS screen the menu never stays on top: these settings apply to the larger screens.</translation>
    </message>
    <message>
        <source>Reset Porperties</source>
        <translation>Reset properties</translation>
    </message>
</context>
<context>
    <name>ProjectItemWidget</name>
    <message>
        <source>Open project-tooltip</source>
        <translation>Open this project</translation>
    </message>
    <message>
        <source>Rename project-tooltip</source>
        <translation>Rename this project</translation>
    </message>
    <message>
        <source>Delete project-tooltip</source>
        <translation>Remove this project from the list (its folder is kept under a name starting with &quot;~&quot;)</translation>
    </message>
</context>
<context>
    <name>GalleryGraphicPropertiesDialog</name>
    <message>
        <source>Description html template</source>
        <translation>Type the HTML of the caption banner. VAR_TITLE stands for the photo&apos;s title and VAR_SUBTITLE for its description.</translation>
    </message>
    <message>
        <source>Custom html empty : title</source>
        <translation>Custom template</translation>
    </message>
    <message>
        <source>Custom html empty : text</source>
        <translation>The custom template is empty: type its HTML or choose the classic template.</translation>
    </message>
</context>
<context>
    <name>FormularyEditionWidget</name>
    <message>
        <source>google recaptcha infos %1</source>
        <translation>Protect the form against robots with Google reCAPTCHA (v2, "I'm not a robot" check box).
Register the site and get its two keys at %1</translation>
    </message>
</context>
<context>
    <name>InspectorCompContactForm</name>
    <message>
        <source>General header</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Label header</source>
        <translation>Labels</translation>
    </message>
    <message>
        <source>Checkbox header</source>
        <translation>Check boxes</translation>
    </message>
    <message>
        <source>Button text header</source>
        <translation>Button text</translation>
    </message>
    <message>
        <source>Button bg header</source>
        <translation>Button background</translation>
    </message>
    <message>
        <source>Form bg header</source>
        <translation>Form background</translation>
    </message>
</context>
<context>
    <name>ActionPanelWidget</name>
    <message>
        <source>Preview-edition-pages</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Publish-edition-pages</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>There is a task in progress-edition-pages</source>
        <translation>A preview or a publication is in progress. Try again when it has finished.</translation>
    </message>
</context>
<context>
    <name>WidgetProjectDesktop</name>
    <message>
        <source>tooltip Preview-tableau-de-bord</source>
        <translation>Generate the site and show it in the browser</translation>
    </message>
    <message>
        <source>tooltip Publish-tableau-de-bord</source>
        <translation>Send what changed to the web site</translation>
    </message>
    <message>
        <source>There is a task in progress-tableau-de-bord</source>
        <translation>A preview or a publication is in progress. Try again when it has finished.</translation>
    </message>
    <message>
        <source>tooltip Edit pages</source>
        <translation>Edit the pages of the site</translation>
    </message>
    <message>
        <source>Preview-tableau-de-bord</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Publish-tableau-de-bord</source>
        <translation>Publish</translation>
    </message>
    <message>
        <source>tooltip Visit</source>
        <translation>Open the published site in the browser</translation>
    </message>
    <message>
        <source>tooltip Styles and Google fonts</source>
        <translation>Text styles and web fonts of the site</translation>
    </message>
    <message>
        <source>tooltip Messages localizations</source>
        <translation>Customise the messages the site shows to its visitors</translation>
    </message>
    <message>
        <source>tooltip Image manager</source>
        <translation>Images of the project</translation>
    </message>
    <message>
        <source>tooltip Photo albums manager</source>
        <translation>Photo albums of the project</translation>
    </message>
    <message>
        <source>tooltip Files resources manager</source>
        <translation>Files offered for download</translation>
    </message>
    <message>
        <source>tooltip Project settings</source>
        <translation>Name, languages and options of the site</translation>
    </message>
    <message>
        <source>tooltip Publication settings</source>
        <translation>Server and publication options</translation>
    </message>
    <message>
        <source>tooltip Social / communication</source>
        <translation>Social networks bar</translation>
    </message>
    <message>
        <source>External links / email manager</source>
        <translation>Links and emails</translation>
    </message>
    <message>
        <source>tooltip External links / email manager</source>
        <translation>Every web address and e-mail address of the site</translation>
    </message>
    <message>
        <source>Messages localization</source>
        <translation>Web messages</translation>
    </message>
    <message>
        <source>You have edit pages of project before publish !</source>
        <translation>The project has no page yet: add a page before previewing or publishing.</translation>
    </message>
    <message>
        <source>Are you sure you want rebuild entire website ?</source>
        <translation>Rebuild the whole web site?</translation>
    </message>
    <message>
        <source>Local publication is enabled go to folder %1 in order to publish througt a FTP software</source>
        <translation>Local publication is enabled: send the folder %1 with an FTP program.</translation>
    </message>
    <message>
        <source>From your &lt;b&gt;dashboard&lt;/b&gt;</source>
        <translation>From your &lt;b&gt;dashboard&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Some numbers</source>
        <translation>Some numbers</translation>
    </message>
</context>
<context>
    <name>ItemRow</name>
    <message>
        <source>Row usual name</source>
        <translation>Row</translation>
    </message>
</context>
<context>
    <name>ItemBlocContainer</name>
    <message>
        <source>SubBox usual name</source>
        <translation>Sub box</translation>
    </message>
</context>
<context>
    <name>DataCompAnchor</name>
    <message>
        <source>Anchor usual name</source>
        <translation>Anchor</translation>
    </message>
</context>
<context>
    <name>DataCompColor</name>
    <message>
        <source>Color zone short name</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>WidgetProjectProperties</name>
    <message>
        <source>#info Right click deactivation</source>
        <translation>Visitors cannot open the context menu of the pages, which makes copying images a little harder.</translation>
    </message>
    <message>
        <source>Favicon infos</source>
        <translation>The small picture browsers show in the tab and in bookmarks. A square image works best.</translation>
    </message>
    <message>
        <source>HTML custom code infos</source>
        <translation>Code added to every page of the site, in the head or at the end of the page.</translation>
    </message>
    <message>
        <source>Infos sitemap</source>
        <translation>A sitemap.xml file listing every page is published with the site, to help search engines find them.</translation>
    </message>
    <message>
        <source>Htaccess description</source>
        <translation>An .htaccess file sets rules for an Apache server: redirections, caching, access.</translation>
    </message>
    <message>
        <source>google api key infos %1</source>
        <translation>Maps need an API key of the map provider.
To get one: %1</translation>
    </message>
    <message>
        <source>google analytics infos %1</source>
        <translation>Type the tracking code of your analytics account to follow the visits of the site.
%1</translation>
    </message>
</context>
<context>
    <name>WidgetPageProperties</name>
    <message>
        <source>#password info</source>
        <translation>A protected page asks its visitors for the site password before showing them its content. It is generated as a PHP page.</translation>
    </message>
</context>
<context>
    <name>HtmlEditionControl</name>
    <message>
        <source>#Previewing HTML code in editor warning</source>
        <translation>The code runs inside the editor: a faulty script can slow the editor down or block it.</translation>
    </message>
</context>
<context>
    <name>PublicationSettings</name>
    <message>
        <source>#TestServer : error 401 unauthorized</source>
        <translation>The server refused the test page (401 Unauthorized): the site folder is protected by a password. Remove the protection or publish into another folder.</translation>
    </message>
    <message>
        <source>#TestServer : error php active</source>
        <translation>PHP does not run on this server: the contact form and the shop pages need it. Turn PHP on in the hosting settings.</translation>
    </message>
    <message>
        <source>#TestServer : error php version</source>
        <translation>The PHP version of this server is too old for the pages that need PHP. Choose a newer version in the hosting settings.</translation>
    </message>
    <message>
        <source>#TestServer : error php Session</source>
        <translation>PHP sessions do not work on this server: the contact form needs them. Ask the host to enable them.</translation>
    </message>
    <message>
        <source>#TestServer : error php upload</source>
        <translation>PHP cannot receive files on this server: attachments of the contact form will not arrive. Ask the host to allow file uploads.</translation>
    </message>
</context>
<context>
    <name>SupportContactForm</name>
    <message>
        <source>#support condition title</source>
        <translation>Support conditions</translation>
    </message>
    <message>
        <source>support_conditions_text</source>
        <translation>Describe what you did, what you expected and what happened instead. Attach the project archive when the question is about a project. Messages are answered by e-mail, in the order they arrive.</translation>
    </message>
</context>
<context>
    <name>InspectorCompCarousel</name>
    <message>
        <source>Delay image- Carouse</source>
        <translation>Time per image</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Select color-tooltip</source>
        <translation>Choose a colour</translation>
    </message>
</context>
<context>
    <name>EditorToolBar</name>
    <message>
        <source>Select text color- [from Editor]</source>
        <translation>Text colour</translation>
    </message>
</context>
<context>
    <name>InspectorCompButton</name>
    <message>
        <source>Type the button tooltip</source>
        <translation>Text shown when the pointer rests on the button</translation>
    </message>
</context>
<context>
    <name>InspectorCompImage</name>
    <message>
        <source>Type the image tooltip</source>
        <translation>Text shown when the pointer rests on the image</translation>
    </message>
    <message>
        <source>Warning image is big !!</source>
        <translation>This image is large: it makes the page slow to load.</translation>
    </message>
</context>
<context>
    <name>WidgetPublicationSettings</name>
    <message>
        <source>Warning Local publication, website is valid online only !</source>
        <translation>Local publication: the site in this folder works once it is put online, not opened from the disk.</translation>
    </message>
</context>
<context>
    <name>Image Scaling</name>
    <message>
        <source>Prefered</source>
        <translation>Preferred</translation>
    </message>
    <message>
        <source>Double</source>
        <translation>Double density</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Warning Prefered scaling</source>
        <translation>The image is published at the size it is shown.</translation>
    </message>
    <message>
        <source>Warning double scaling</source>
        <translation>The image is published at twice the size it is shown: sharper on high-density screens, heavier to load.</translation>
    </message>
    <message>
        <source>Warning no scaling</source>
        <translation>The image is published as it is, at its own size and weight.</translation>
    </message>
</context>
<context>
    <name>ApplicationLanguageWidget</name>
    <message>
        <source>label_warning_restart_after_change</source>
        <translation>The new language is used after the program restarts.</translation>
    </message>
</context>
<context>
    <name>InspectorCompMaps</name>
    <message>
        <source>mapsComp_location</source>
        <translation>Location</translation>
    </message>
</context>
<context>
    <name>TextStyleManager</name>
    <message>
        <source>subTitle</source>
        <translation>Subtitle</translation>
    </message>
</context>
<context>
    <name>CascadingInfoWidget</name>
    <message>
        <source>tooltip-filter cascading</source>
        <translation>Highlight the elements whose columns cascade (stack) on this screen</translation>
    </message>
</context>
</TS>
