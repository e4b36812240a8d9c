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
    <message>
        <source>Google Font already exist</source>
        <translation>This Google Font is already in the project</translation>
    </message>
    <message>
        <source>Google Font not compatible with Sitelune</source>
        <translation>This Google Font cannot be used in Sitelune</translation>
    </message>
    <message>
        <source>Webfont edition</source>
        <translation>Web font editing</translation>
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
    <message>
        <source>Brand in Bold</source>
        <translation>Brand in bold</translation>
    </message>
    <message>
        <source>Edit items of menu</source>
        <translation>Edit the menu items</translation>
    </message>
    <message>
        <source>Hide brand small menu mode</source>
        <translation>Hide the brand in the small menu</translation>
    </message>
    <message>
        <source>Hide logo on small menu mode</source>
        <translation>Hide the logo in the small menu</translation>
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
    <message>
        <source>Created on : %1</source>
        <translation>Created on: %1</translation>
    </message>
    <message>
        <source>Modified on : %1</source>
        <translation>Modified on: %1</translation>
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
    <message>
        <source>Bg color</source>
        <translation>Background color</translation>
    </message>
</context>
<context>
    <name>FormularyEditionWidget</name>
    <message>
        <source>google recaptcha infos %1</source>
        <translation>Protect the form against robots with Google reCAPTCHA (v2, &quot;I&apos;m not a robot&quot; check box).
Register the site and get its two keys at %1</translation>
    </message>
    <message>
        <source>Paste here Google reCAPTCHA PUBLIC key</source>
        <translation>Paste the Google reCAPTCHA site key here</translation>
    </message>
    <message>
        <source>Paste here Google reCAPTCHA SECRET key</source>
        <translation>Paste the Google reCAPTCHA secret key here</translation>
    </message>
    <message>
        <source>Recaptcha Public Key</source>
        <translation>reCAPTCHA site key</translation>
    </message>
    <message>
        <source>Recaptcha Secret Key</source>
        <translation>reCAPTCHA secret key</translation>
    </message>
    <message>
        <source>You can add items to formulary</source>
        <translation>You can add items to the form</translation>
    </message>
    <message>
        <source>Line edit type</source>
        <translation>Single-line text</translation>
    </message>
    <message>
        <source>List type</source>
        <translation>Drop-down list</translation>
    </message>
    <message>
        <source>Text Area type</source>
        <translation>Multi-line text</translation>
    </message>
    <message>
        <source>Label type</source>
        <translation>Text label</translation>
    </message>
    <message>
        <source>CheckBox type</source>
        <translation>Check box</translation>
    </message>
    <message>
        <source>Add field %1</source>
        <translation>Add a field: %1</translation>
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
    <message>
        <source>Bg color</source>
        <translation>Background color</translation>
    </message>
    <message>
        <source>Button color normal</source>
        <translation>Button color</translation>
    </message>
    <message>
        <source>Button color over</source>
        <translation>Button color on hover</translation>
    </message>
    <message>
        <source>Edit items of form</source>
        <translation>Edit the form items</translation>
    </message>
    <message>
        <source>Edit mail config (smtp)</source>
        <translation>Edit the mail settings (SMTP)</translation>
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
        <source>Dashboard name</source>
        <translation>Dashboard</translation>
    </message>
    <message>
        <source>Publish settings are not valid, please go to %1 &gt; %2 and modify settings !</source>
        <translation>The publication settings are not valid: please go to %1 &gt; %2 and correct them.</translation>
    </message>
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
        <translation>Publications go into the folder %1 instead of to the server: put that folder online, for instance with an FTP program, to visit the site.</translation>
    </message>
    <message>
        <source>From your &lt;b&gt;dashboard&lt;/b&gt;</source>
        <translation>Your &lt;b&gt;dashboard&lt;/b&gt; for</translation>
    </message>
    <message>
        <source>Some numbers</source>
        <translation>Some numbers</translation>
    </message>
    <message>
        <source>Images manager</source>
        <translation>Image manager</translation>
    </message>
    <message>
        <source>Files resources manager</source>
        <translation>File manager</translation>
    </message>
</context>
<context>
    <name>ItemRow</name>
    <message>
        <source>Row usual name</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>Click here to hide jump</source>
        <translation>Click here to hide the jump</translation>
    </message>
    <message>
        <source>Click here to remove jump</source>
        <translation>Click here to remove the jump</translation>
    </message>
    <message>
        <source>Drop yours elements here !</source>
        <translation>Drop your elements here!</translation>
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
    <message>
        <source>%1 file .htacess on server</source>
        <translation>%1 .htaccess file on the server</translation>
    </message>
    <message>
        <source>Activate debug mode (remove all custom HTML code)</source>
        <translation>Debug mode (leave out all custom HTML code)</translation>
    </message>
    <message>
        <source>Are you sure you to remove htaccess file ?</source>
        <translation>Are you sure you want to remove the .htaccess file?</translation>
    </message>
    <message>
        <source>Disable right clic</source>
        <translation>Disable right click</translation>
    </message>
    <message>
        <source>Display anchor on Xs layout</source>
        <translation>Show the back-to-top anchor on the XS layout</translation>
    </message>
    <message>
        <source>Enabled automatic sitemap</source>
        <translation>Generate the sitemap automatically</translation>
    </message>
    <message>
        <source>Google Key API</source>
        <translation>Google API key</translation>
    </message>
    <message>
        <source>Page global ergonomy</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>Select size of fullscreen phtos from galleries</source>
        <translation>Select the size of full-screen photos in galleries</translation>
    </message>
    <message>
        <source>Debugging and Technical support</source>
        <translation>Debugging and technical support</translation>
    </message>
    <message>
        <source>htaccess File</source>
        <translation>.htaccess file</translation>
    </message>
</context>
<context>
    <name>WidgetPageProperties</name>
    <message>
        <source>#password info</source>
        <translation>A protected page asks its visitors for the site password before showing them its content. It is generated as a PHP page. Protecting a page also ticks &quot;noindex&quot; and &quot;nofollow&quot; under Search Engine Optimization, so that search engines leave it out; unprotecting it unticks them, and both can still be changed by hand. Every protected page uses the same site password: a new project starts with the password &quot;lanterns&quot;; choose your own with &quot;Change Password&quot;.</translation>
    </message>
    <message>
        <source>Activate custom metatags on page</source>
        <translation>Use custom meta tags on this page</translation>
    </message>
    <message>
        <source>PAGE META INFOS</source>
        <translation>The title and the description are what search engines show of this page in their results.</translation>
    </message>
    <message>
        <source>Page Background - Page properties</source>
        <translation>Page background</translation>
    </message>
    <message>
        <source>Protect this page by password (PHP as to be enabled on your server) </source>
        <translation>Protect this page with a password (PHP must be enabled on your server)</translation>
    </message>
    <message>
        <source>password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>The name &apos;%1&apos; is already the file name of the page &apos;%2&apos;.</source>
        <translation>The name &apos;%1&apos; is already the file name of the page &apos;%2&apos;.</translation>
    </message>
</context>
<context>
    <name>HtmlEditionControl</name>
    <message>
        <source>#Previewing HTML code in editor warning</source>
        <translation>The code runs inside the editor: a faulty script can slow the editor down or block it.</translation>
    </message>
    <message>
        <source>Enabled html code</source>
        <translation>Enable HTML code</translation>
    </message>
    <message>
        <source>Enabled preview code</source>
        <translation>Show the code in the preview</translation>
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
    <message>
        <source>Attachement</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <source>Email not correctly formated!</source>
        <translation>The email address is not correctly formatted!</translation>
    </message>
    <message>
        <source>Label explication Forum. Forum link : %1</source>
        <translation>Describe your question or problem below; our team answers by email.
You can also ask the community in the forum: %1</translation>
    </message>
    <message>
        <source>Label explication Support. Forum link</source>
        <translation>Describe your question or problem below; our team answers by email.</translation>
    </message>
    <message>
        <source>Message empty!!</source>
        <translation>The message is empty!</translation>
    </message>
    <message>
        <source>Message envoi ok</source>
        <translation>Your message has been sent. Our team will answer you by email.</translation>
    </message>
    <message>
        <source>Message erreur d&apos;envoi</source>
        <translation>Your message could not be sent. Please check your internet connection and try again.</translation>
    </message>
    <message>
        <source>Select file to attach (&lt;%1MB)</source>
        <translation>Select a file to attach (&lt;%1 MB)</translation>
    </message>
    <message>
        <source>Tilt 10mn</source>
        <translation>Too many messages were sent in a short time. Please wait 10 minutes before you try again.</translation>
    </message>
    <message>
        <source>titre envoi OK</source>
        <translation>Message sent</translation>
    </message>
</context>
<context>
    <name>InspectorCompCarousel</name>
    <message>
        <source>Delay image- Carouse</source>
        <translation>Time per image</translation>
    </message>
    <message>
        <source>Start with overlay active</source>
        <translation>Start with the overlay shown</translation>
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
    <message>
        <source>Combo Set Heading</source>
        <translation>Heading</translation>
    </message>
    <message>
        <source>Image Manager - Window from editor ToolBar</source>
        <translation>Image manager</translation>
    </message>
    <message>
        <source>Style Manager - Window from editor ToolBar</source>
        <translation>Style manager</translation>
    </message>
    <message>
        <source>WebFont Manager</source>
        <translation>Web font manager</translation>
    </message>
    <message>
        <source>You cannot apply this formatting with this font. This is a Webfont and there is no bold variation of this font.</source>
        <translation>You cannot apply this formatting with this font. It is a web font that has no bold variant.</translation>
    </message>
    <message>
        <source>Add an image  - [from Editor]</source>
        <translation>Add an image</translation>
    </message>
    <message>
        <source>Add an underedList  - [from Editor]</source>
        <translation>Add a bulleted list</translation>
    </message>
    <message>
        <source>Add new style  - [from Editor]</source>
        <translation>Add a new style</translation>
    </message>
    <message>
        <source>Align Center  - [from Editor]</source>
        <translation>Align center</translation>
    </message>
    <message>
        <source>Align Justified  - [from Editor]</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Align Right  - [from Editor]</source>
        <translation>Align right</translation>
    </message>
    <message>
        <source>Align left -  - [from Editor]</source>
        <translation>Align left</translation>
    </message>
    <message>
        <source>An an orderedList  - [from Editor]</source>
        <translation>Add a numbered list</translation>
    </message>
    <message>
        <source>Bold  - [from Editor]</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Clear format  - [from Editor]</source>
        <translation>Clear formatting</translation>
    </message>
    <message>
        <source>Create link  - [from Editor]</source>
        <translation>Create a link</translation>
    </message>
    <message>
        <source>Italic  - [from Editor]</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Line height  - [from Editor]</source>
        <translation>Line height</translation>
    </message>
    <message>
        <source>Open Style Manager - [from Editor]</source>
        <translation>Open the style manager</translation>
    </message>
    <message>
        <source>Outdent  - [from Editor]</source>
        <translation>Decrease indent</translation>
    </message>
    <message>
        <source>Select a font family  - [from Editor]</source>
        <translation>Select a font family</translation>
    </message>
    <message>
        <source>Select a font size - [from Editor]</source>
        <translation>Select a font size</translation>
    </message>
    <message>
        <source>Underline  - [from Editor]</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Unlink  - [from Editor]</source>
        <translation>Remove the link</translation>
    </message>
    <message>
        <source>indent - [from Editor]</source>
        <translation>Increase indent</translation>
    </message>
    <message>
        <source>This is not possible to remove this formatting from a style.</source>
        <translation>This formatting comes from the style: it cannot be removed here.</translation>
    </message>
</context>
<context>
    <name>InspectorCompButton</name>
    <message>
        <source>Type the button tooltip</source>
        <translation>Text shown when the pointer rests on the button</translation>
    </message>
    <message>
        <source>BG color</source>
        <translation>Background color</translation>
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
    <message>
        <source>Overed image</source>
        <translation>Image on hover</translation>
    </message>
</context>
<context>
    <name>WidgetPublicationSettings</name>
    <message>
        <source>Warning Local publication, website is valid online only !</source>
        <translation>Local publication: the site in this folder works once it is put online, not opened from the disk.</translation>
    </message>
    <message>
        <source>Activate auto test (recommanded)</source>
        <translation>Test the server automatically (recommended)</translation>
    </message>
    <message>
        <source>Auto test description</source>
        <translation>Before sending any file, the publication checks that it can connect to the server and write files there, and stops with a message if it cannot.</translation>
    </message>
    <message>
        <source>Local publication active on 
%1</source>
        <translation>Publications go into this folder instead of to the server:
%1</translation>
    </message>
    <message>
        <source>Select connexion settings from the wallet</source>
        <translation>Select connection settings from the wallet</translation>
    </message>
    <message>
        <source>Website internet adress</source>
        <translation>Website internet address</translation>
    </message>
    <message>
        <source>You have to set a website adress !</source>
        <translation>You have to set a website address!</translation>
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
    <message>
        <source>Google Maps message:</source>
        <translation>Google Maps message: </translation>
    </message>
    <message>
        <source>Google recommend to use an API key (see website properties)</source>
        <translation>Google recommends using an API key (see the website properties)</translation>
    </message>
</context>
<context>
    <name>TextStyleManager</name>
    <message>
        <source>subTitle</source>
        <translation>Subtitle</translation>
    </message>
    <message>
        <source>text body</source>
        <translation>Text body</translation>
    </message>
</context>
<context>
    <name>CascadingInfoWidget</name>
    <message>
        <source>tooltip-filter cascading</source>
        <translation>Highlight the elements whose columns cascade (stack) on this screen</translation>
    </message>
</context>
<context>
    <name>AdvancedLinkDialog</name>
    <message>
        <source>For advanced users only.
You can execute javascript when this link is clicked.
(Character &quot; is forbidden !)</source>
        <translation>For advanced users only.
You can run JavaScript when this link is clicked.
(The character &quot; is not allowed!)</translation>
    </message>
</context>
<context>
    <name>AppLanguageInitializerDialog</name>
    <message>
        <source>Description change gui language</source>
        <translation>Choose the language of the program&apos;s interface. You can change it later in the preferences.</translation>
    </message>
    <message>
        <source>Title language setup %1</source>
        <translation>%1 interface language</translation>
    </message>
</context>
<context>
    <name>AppUpdateSettingsWidget</name>
    <message>
        <source>Check nightlybuilds (advanced users)</source>
        <translation>Check for preview builds (advanced users)</translation>
    </message>
    <message>
        <source>Nightlybuild infos site=%1</source>
        <translation>Preview builds bring the next version&apos;s changes before its release; they may be less stable. See %1</translation>
    </message>
</context>
<context>
    <name>ApplicationSettingsDialog</name>
    <message>
        <source>Change logs</source>
        <translation>Change log</translation>
    </message>
    <message>
        <source>Information about your software</source>
        <translation>About your software</translation>
    </message>
</context>
<context>
    <name>AutoUpdateInstaller</name>
    <message>
        <source>WIN:Up App relauch desc</source>
        <translation>The program will close to install the update, then start again.</translation>
    </message>
    <message>
        <source>WIN:Up App relauch title</source>
        <translation>Restart to update</translation>
    </message>
</context>
<context>
    <name>BSEditorSelection</name>
    <message>
        <source>Are you sure you want remove more than one elements ?</source>
        <translation>Are you sure you want to remove several elements?</translation>
    </message>
    <message>
        <source>Can&apos;t remove shop item !</source>
        <translation>A shop item cannot be removed!</translation>
    </message>
</context>
<context>
    <name>BackgroundModeWidget</name>
    <message>
        <source>Color-BackgroundDisplayMode</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Image-BackgroundDisplayMode</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>No-BackgroundDisplayMode</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>BackgroundWidget</name>
    <message>
        <source>Reset image originale size</source>
        <translation>Reset the image to its original size</translation>
    </message>
</context>
<context>
    <name>ButtonGroupVisibility</name>
    <message>
        <source>Click to hide current elements in screen-inspector %1</source>
        <translation>Click to hide the selected elements on screen %1</translation>
    </message>
    <message>
        <source>Element can&apos;t be hidden in all screen !</source>
        <translation>An element cannot be hidden on every screen!</translation>
    </message>
</context>
<context>
    <name>ButtonItemClipboard</name>
    <message>
        <source>One item to drag in clipboard</source>
        <translation>One item to drag from the clipboard</translation>
    </message>
</context>
<context>
    <name>ButtonItemGenerator</name>
    <message>
        <source>You can use this item by dragging with mouse</source>
        <translation>Drag this item with the mouse to use it</translation>
    </message>
</context>
<context>
    <name>ButtonMoveableIconSelector</name>
    <message>
        <source>Drag/drop here items to select</source>
        <translation>Drag and drop items here to select them</translation>
    </message>
</context>
<context>
    <name>ButtonScreenGroupBSProperties</name>
    <message>
        <source>Cascading property not available with this screen settings</source>
        <translation>Cascading is not available with these screen settings</translation>
    </message>
    <message>
        <source>Click to put cascading on current elements in screen-inspector %1</source>
        <translation>Click to cascade the selected elements on screen %1</translation>
    </message>
</context>
<context>
    <name>ComboTextEditor</name>
    <message>
        <source>Choose a style to apply - style selection combo</source>
        <translation>Choose a style to apply</translation>
    </message>
    <message>
        <source>Create a new style first - style selection combo</source>
        <translation>Create a new style first</translation>
    </message>
</context>
<context>
    <name>CommonMessages</name>
    <message>
        <source>Operation Aborted by user</source>
        <translation>Operation canceled by the user</translation>
    </message>
</context>
<context>
    <name>ConfirmSavePublicationSettingsDialog</name>
    <message>
        <source>Are you sure you want archive your project ?</source>
        <translation>Are you sure you want to archive your project?</translation>
    </message>
</context>
<context>
    <name>ConnexionEditDialog</name>
    <message>
        <source>Website internet adress</source>
        <translation>Website internet address</translation>
    </message>
</context>
<context>
    <name>ConnexionWalletDialog</name>
    <message>
        <source>Connexion wallet</source>
        <translation>Connection wallet</translation>
    </message>
    <message>
        <source>Please select a connexion</source>
        <translation>Please select a connection</translation>
    </message>
    <message>
        <source>The connexion wallet could not be saved</source>
        <translation>The connection wallet could not be saved</translation>
    </message>
</context>
<context>
    <name>CountryListWidget</name>
    <message>
        <source>Mondial region</source>
        <translation>World region</translation>
    </message>
</context>
<context>
    <name>CurrencyListWidget</name>
    <message>
        <source>Currency ISO</source>
        <translation>Currency ISO code</translation>
    </message>
</context>
<context>
    <name>DataCompButton</name>
    <message>
        <source>Button default label</source>
        <translation>Button</translation>
    </message>
</context>
<context>
    <name>DevWidget</name>
    <message>
        <source>Key &apos;%1&apos; already exists !</source>
        <translation>The key &apos;%1&apos; already exists!</translation>
    </message>
    <message>
        <source>Remove the key &apos;%1&apos; which is not shown in the list ?</source>
        <translation>Remove the key &apos;%1&apos;, which is not shown in the list?</translation>
    </message>
</context>
<context>
    <name>DialogEntityFinder</name>
    <message>
        <source>If you want to remove this object, you have to to remove from each location</source>
        <translation>To remove this object, remove it from each place where it is used</translation>
    </message>
    <message>
        <source>resource &apos;%2&apos; found in %1 location(s) in the project</source>
        <translation>Resource &apos;%2&apos; found in %1 place(s) in the project</translation>
    </message>
</context>
<context>
    <name>DialogGalleryManager</name>
    <message>
        <source>No selected gallery !</source>
        <translation>No gallery selected!</translation>
    </message>
</context>
<context>
    <name>EditFormCodePhpDialog</name>
    <message>
        <source>Options Edition</source>
        <translation>Options</translation>
    </message>
</context>
<context>
    <name>EditLanguageConfigDialog</name>
    <message>
        <source>Custom langs</source>
        <translation>Custom languages</translation>
    </message>
</context>
<context>
    <name>EditLocalPublicationSettingsDialog</name>
    <message>
        <source>Folder is not valid !</source>
        <translation>The folder is not valid!</translation>
    </message>
    <message>
        <source>Local publication description</source>
        <translation>When it is on, a publication writes the generated website into a folder of this computer instead of sending it to the server: the server receives nothing. Put the folder online yourself, for instance with an FTP program. The files $generation_successfull and $synchro_logs.xml are the records that Sitelune keeps of what it wrote there: leave them in the folder, and do not send them to the server.</translation>
    </message>
    <message>
        <source>Local publication title</source>
        <translation>Publication into a local folder</translation>
    </message>
    <message>
        <source>You have to fill a valid folder !</source>
        <translation>Please fill in a valid folder!</translation>
    </message>
</context>
<context>
    <name>EditTranslationsPanel</name>
    <message>
        <source>Developper comment</source>
        <translation>Developer comment</translation>
    </message>
    <message>
        <source>Developper key</source>
        <translation>Developer key</translation>
    </message>
</context>
<context>
    <name>EditionCookieBannerDialog</name>
    <message>
        <source>banner color</source>
        <translation>Banner color</translation>
    </message>
    <message>
        <source>banner text color</source>
        <translation>Banner text color</translation>
    </message>
</context>
<context>
    <name>FTPSettings</name>
    <message>
        <source>Shortname passive mode</source>
        <translation>passive mode</translation>
    </message>
</context>
<context>
    <name>FileListWidget</name>
    <message>
        <source>Are you sure you want remove this file ?</source>
        <translation>Are you sure you want to remove this file?</translation>
    </message>
    <message>
        <source>Remove file attachmentse</source>
        <translation>Remove attachments</translation>
    </message>
</context>
<context>
    <name>FileUtils</name>
    <message>
        <source>Your working folder %1 seem not accessible en write, change it or consult %2</source>
        <translation>Your working folder %1 does not seem writable; change it or see %2</translation>
    </message>
    <message>
        <source>Win10 : ransomware blocking alert</source>
        <translation>On Windows 10, the ransomware protection may be blocking the writing.</translation>
    </message>
    <message>
        <source>Cant write in %1 error=%2</source>
        <translation>Cannot write in %1: %2</translation>
    </message>
</context>
<context>
    <name>FlatButtonProgressWidget</name>
    <message numerus="yes">
        <source>Published
%n file(s) sent</source>
        <translation>
            <numerusform>Published
%n file sent</numerusform>
            <numerusform>Published
%n files sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) removed</source>
        <translation>
            <numerusform>%n file removed</numerusform>
            <numerusform>%n files removed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) sent</source>
        <translation>
            <numerusform>%n file sent</numerusform>
            <numerusform>%n files sent</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1, %n warning(s)</source>
        <translation>
            <numerusform>%1, %n warning</numerusform>
            <numerusform>%1, %n warnings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FolderCompressedArchive</name>
    <message>
        <source>Compression canceled !</source>
        <translation>Compression canceled!</translation>
    </message>
    <message>
        <source>Error occured during zip operation !</source>
        <translation>An error occurred while zipping!</translation>
    </message>
</context>
<context>
    <name>FontManagerWidget</name>
    <message>
        <source>Do you really want to delete this font &apos;%1&apos; ?</source>
        <translation>Do you really want to delete the font &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>No webfont currently availables</source>
        <translation>No web fonts available yet</translation>
    </message>
</context>
<context>
    <name>Form</name>
    <message>
        <source>Validation error on :</source>
        <translation>Validation error on:</translation>
    </message>
</context>
<context>
    <name>FormOptionsDialog</name>
    <message>
        <source>Use custom POST action url</source>
        <translation>Use a custom POST action URL</translation>
    </message>
    <message>
        <source>Invalid form options !</source>
        <translation>Invalid form options: the form must send an email or run custom PHP code!</translation>
    </message>
</context>
<context>
    <name>GalleryEditionWidget</name>
    <message>
        <source>Edit graphic gallery properties </source>
        <translation>Edit the gallery&apos;s display properties</translation>
    </message>
</context>
<context>
    <name>GalleryManagerWidget</name>
    <message numerus="yes">
        <source>%1 (%n photo(s))</source>
        <translation>
            <numerusform>%1 (%n photo)</numerusform>
            <numerusform>%1 (%n photos)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n other(s)</source>
        <translation>
            <numerusform>and %n other</numerusform>
            <numerusform>and %n others</numerusform>
        </translation>
    </message>
    <message>
        <source>No obsolete galleries !</source>
        <translation>No obsolete galleries!</translation>
    </message>
</context>
<context>
    <name>GalleryTools</name>
    <message>
        <source>No gallery in project, You can create a new gallery</source>
        <translation>There is no gallery in the project; you can create a new one</translation>
    </message>
    <message>
        <source>You can add photo to gallery</source>
        <translation>You can add photos to the gallery</translation>
    </message>
</context>
<context>
    <name>GalleryWidget</name>
    <message>
        <source>No element selected !</source>
        <translation>No element selected!</translation>
    </message>
</context>
<context>
    <name>GoogleFontLoader</name>
    <message>
        <source>%1 google font available</source>
        <translation>%1 Google Fonts available</translation>
    </message>
</context>
<context>
    <name>HtaccessEdition</name>
    <message>
        <source>Activate cache server optimisations</source>
        <translation>Activate the server cache optimizations</translation>
    </message>
    <message>
        <source>Htaccess Edition</source>
        <translation>.htaccess editing</translation>
    </message>
    <message>
        <source>Optimization htaccess infos</source>
        <translation>Server cache optimizations add rules to the .htaccess file so that browsers keep the site&apos;s files in their cache and the server sends them compressed.</translation>
    </message>
</context>
<context>
    <name>ImageAddon</name>
    <message>
        <source>Image - Percent mode</source>
        <translation>Size in percent</translation>
    </message>
    <message>
        <source>Image - percent mode - detailled description qsdqsd  dqsd qsdqsd qs  dsq dqs qsd </source>
        <translation>The image&apos;s width is a percentage of the text&apos;s width instead of a fixed size, so it shrinks with the text on small screens.</translation>
    </message>
    <message>
        <source>Image Settings - Text Component</source>
        <translation>Image settings</translation>
    </message>
    <message>
        <source>Reset image originale size</source>
        <translation>Reset the image to its original size</translation>
    </message>
</context>
<context>
    <name>ImagePickerButton</name>
    <message>
        <source>Clic here to remove current image</source>
        <translation>Click here to remove the current image</translation>
    </message>
    <message>
        <source>Clic here to update image</source>
        <translation>Click here to change the image</translation>
    </message>
</context>
<context>
    <name>ImagePropertyWidget</name>
    <message>
        <source>Description custom HTML</source>
        <translation>HTML code shown with this image in place of the standard text</translation>
    </message>
    <message>
        <source>No selected image</source>
        <translation>No image selected</translation>
    </message>
    <message>
        <source>Text content custom HTML</source>
        <translation>Custom HTML</translation>
    </message>
    <message>
        <source>Text content standard</source>
        <translation>Standard text</translation>
    </message>
    <message>
        <source>You have to fill title or comment to activate link</source>
        <translation>Fill in a title or a comment to activate the link</translation>
    </message>
</context>
<context>
    <name>InfosPanel</name>
    <message>
        <source>Edit customized langs</source>
        <translation>Edit the custom languages</translation>
    </message>
</context>
<context>
    <name>LocalizerToolWidget</name>
    <message>
        <source>Do you want to save modifications?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
</context>
<context>
    <name>InputValidatorUtils</name>
    <message>
        <source>Do you want to remove element &apos;%1&apos; ?</source>
        <translation>Do you want to remove the element &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Do you want to remove this element ?</source>
        <translation>Do you want to remove this element?</translation>
    </message>
    <message>
        <source>Do you want to save modifications?</source>
        <translation>Do you want to save your changes?</translation>
    </message>
    <message>
        <source>The value &apos;%1&apos; already exists !</source>
        <translation>The value &apos;%1&apos; already exists!</translation>
    </message>
    <message>
        <source>The value &apos;%1&apos; haven&apos;t been changed&apos;!</source>
        <translation>The value &apos;%1&apos; has not been changed!</translation>
    </message>
    <message>
        <source>This value don&apos;t be empty !</source>
        <translation>This value cannot be empty!</translation>
    </message>
    <message>
        <source>Title messagebox Input validation error</source>
        <translation>Input validation error</translation>
    </message>
    <message>
        <source>Title messagebox confirm action</source>
        <translation>Confirm action</translation>
    </message>
    <message>
        <source>length have to be between %1 and %2</source>
        <translation>The length must be between %1 and %2</translation>
    </message>
    <message>
        <source>Can&apos;t use value &apos;%1&apos; !</source>
        <translation>You cannot use the value &apos;%1&apos;!</translation>
    </message>
</context>
<context>
    <name>Inspector</name>
    <message>
        <source>select a element to modify its properties</source>
        <translation>Select an element to change its properties</translation>
    </message>
</context>
<context>
    <name>InspectorAdvanced</name>
    <message>
        <source>Layout Bg extended</source>
        <translation>Full-width background</translation>
    </message>
    <message>
        <source>Layout Box extended</source>
        <translation>Full-width box</translation>
    </message>
    <message>
        <source>Layout Box normal</source>
        <translation>Normal box</translation>
    </message>
</context>
<context>
    <name>InspectorBootstrap</name>
    <message>
        <source>Click below to Normalize blocs weight</source>
        <translation>Click below to give all blocks the same weight</translation>
    </message>
    <message>
        <source>Normalize blocs</source>
        <translation>Normalize blocks</translation>
    </message>
    <message>
        <source>Vertical spacer height</source>
        <translation>Height of the vertical spacer</translation>
    </message>
</context>
<context>
    <name>InspectorCompHtml</name>
    <message>
        <source>Type a name will appear in edtitor</source>
        <translation>Type a name to show in the editor</translation>
    </message>
</context>
<context>
    <name>InspectorCompShop</name>
    <message>
        <source>Description shop integration of %1</source>
        <translation>Your %1 shop must be installed on your server (get it at %2). Type below the path of its folder, relative to the folder of this website; the path is checked on the server with your publication settings.</translation>
    </message>
    <message>
        <source>Short Description shop integration of %1</source>
        <translation>The %1 shop is found on your server: it will show in this page once the website is published.</translation>
    </message>
    <message>
        <source>Ecwid description</source>
        <translation>Create your shop at ecwid_link, then paste below the code it gives you for your store. Read the ecwid_doc_link to learn more.</translation>
    </message>
    <message>
        <source>Ecwid rewriting infos</source>
        <translation>Clean URLs give the shop pages readable addresses. Choose how they are made:</translation>
    </message>
    <message>
        <source>Ecwid warning htaccess rewriting infos</source>
        <translation>This choice needs the Ecwid rewriting rules in the .htaccess file: activate them in the project properties (.htaccess file) and publish the .htaccess file.</translation>
    </message>
    <message>
        <source>No url cleaning</source>
        <translation>No clean URLs</translation>
    </message>
    <message>
        <source>Shop in same folder than slrc</source>
        <translation>Shop in the same folder as the website</translation>
    </message>
    <message>
        <source>Unable to check shop. FTP connection down!</source>
        <translation>Unable to check the shop: the FTP connection failed!</translation>
    </message>
    <message>
        <source>Unable to check shop. FTP settings empty</source>
        <translation>Unable to check the shop: the FTP settings are empty</translation>
    </message>
</context>
<context>
    <name>InspectorCompSubPage</name>
    <message>
        <source>No sub page selected !</source>
        <translation>No sub page selected!</translation>
    </message>
</context>
<context>
    <name>InspectorCompText</name>
    <message>
        <source>Index text for serach engine</source>
        <translation>Text indexed by the search engine</translation>
    </message>
    <message>
        <source>Indexation enabled</source>
        <translation>Indexing enabled</translation>
    </message>
</context>
<context>
    <name>InspectorCompVideo</name>
    <message>
        <source>Paste below the html code of your video</source>
        <translation>Paste the HTML code of your video below</translation>
    </message>
    <message>
        <source>Video zone name</source>
        <translation>Video area name</translation>
    </message>
    <message>
        <source>Youtube code or other...</source>
        <translation>YouTube code or other...</translation>
    </message>
</context>
<context>
    <name>InspectorWidgetBoxModel</name>
    <message>
        <source>Background Fluid</source>
        <translation>Full-width background</translation>
    </message>
</context>
<context>
    <name>InspectorWidgetCssCustom</name>
    <message>
        <source>Css classes (developper only)</source>
        <translation>CSS classes (developers only)</translation>
    </message>
    <message>
        <source>class append infos</source>
        <translation>CSS classes added to this element, separated by spaces</translation>
    </message>
</context>
<context>
    <name>ItemContainer</name>
    <message>
        <source>Drop yours elements here !</source>
        <translation>Drop your elements here!</translation>
    </message>
</context>
<context>
    <name>ItemFormComboBoxPropertiesWidget</name>
    <message>
        <source>List Values</source>
        <translation>List values</translation>
    </message>
</context>
<context>
    <name>ItemMenuPropertiesWidget</name>
    <message>
        <source>Item menu label</source>
        <translation>Menu item label</translation>
    </message>
    <message>
        <source>Item menu link</source>
        <translation>Menu item link</translation>
    </message>
</context>
<context>
    <name>ItemRowJump</name>
    <message>
        <source>Are you sure you want hide JUMP in &apos;%1&apos; ?</source>
        <translation>Are you sure you want to hide the jump in &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Are you sure you want remove JUMP ?</source>
        <translation>Are you sure you want to remove the jump?</translation>
    </message>
</context>
<context>
    <name>ItemViewport</name>
    <message>
        <source>%1 menu deep maximum !</source>
        <translation>A menu can have at most %1 levels!</translation>
    </message>
</context>
<context>
    <name>LabelEntityRef</name>
    <message>
        <source>No file selected !</source>
        <translation>No file selected!</translation>
    </message>
    <message>
        <source>No lang selected !</source>
        <translation>No language selected!</translation>
    </message>
    <message>
        <source>No page selected !</source>
        <translation>No page selected!</translation>
    </message>
</context>
<context>
    <name>LangLinkDialog</name>
    <message>
        <source>Choose lang of link</source>
        <translation>Choose the language of the link</translation>
    </message>
</context>
<context>
    <name>LayoutBgComputer</name>
    <message>
        <source>Description layout Box normal</source>
        <translation>The content and its background stay within the centered box of the page.</translation>
    </message>
    <message>
        <source>Description layout Background extended</source>
        <translation>The background extends to the full width of the window; the content stays within the centered box.</translation>
    </message>
    <message>
        <source>Description layout Box extended</source>
        <translation>The content and its background extend to the full width of the window.</translation>
    </message>
</context>
<context>
    <name>LineEdit</name>
    <message>
        <source>QLineEdit validator : Wrong input!</source>
        <translation>Wrong input!</translation>
    </message>
</context>
<context>
    <name>LinkAddon</name>
    <message>
        <source>Link Manager - Text Component</source>
        <translation>Link</translation>
    </message>
</context>
<context>
    <name>LinkWidget</name>
    <message>
        <source>Change lang</source>
        <translation>Change language</translation>
    </message>
    <message>
        <source>Choose a lang</source>
        <translation>Choose a language</translation>
    </message>
    <message>
        <source>Go to a email</source>
        <translation>Send an email</translation>
    </message>
</context>
<context>
    <name>ListViewSocial</name>
    <message>
        <source>Please add social elements !</source>
        <translation>Please add social elements!</translation>
    </message>
</context>
<context>
    <name>ListWidgetTranslations</name>
    <message>
        <source>Custom tr</source>
        <translation>Custom translation</translation>
    </message>
    <message>
        <source>Source tr</source>
        <translation>Source text</translation>
    </message>
    <message>
        <source>Target tr</source>
        <translation>Translation</translation>
    </message>
</context>
<context>
    <name>LocalisationTools</name>
    <message>
        <source>Unselect All</source>
        <translation>Unselect all</translation>
    </message>
</context>
<context>
    <name>LocalizerToolDialog</name>
    <message>
        <source>Title messages localization Tool</source>
        <translation>Message localization tool</translation>
    </message>
</context>
<context>
    <name>LocalizerToolbar</name>
    <message>
        <source>Multilang mode</source>
        <translation>Several languages</translation>
    </message>
</context>
<context>
    <name>MailWidget</name>
    <message>
        <source>Mail is not valid !</source>
        <translation>The email address is not valid!</translation>
    </message>
    <message>
        <source>Valid email !</source>
        <translation>Valid email address!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Manage connexion settings Wallet</source>
        <translation>Manage the connection settings wallet</translation>
    </message>
    <message>
        <source>Migration SL4 project</source>
        <translation>Sitelune 4 project import</translation>
    </message>
</context>
<context>
    <name>MainWindowMenuUtils</name>
    <message>
        <source>Edition</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Insertion</source>
        <translation>Insert</translation>
    </message>
</context>
<context>
    <name>MasquageButton</name>
    <message>
        <source>Hiding information (%1)</source>
        <translation>Hidden elements (%1)</translation>
    </message>
</context>
<context>
    <name>MasquagePanel</name>
    <message>
        <source>You can see below list of hidden element, you can select one to unmask it</source>
        <translation>Below is the list of hidden elements; select one to show it again</translation>
    </message>
</context>
<context>
    <name>MenuEditionWidget</name>
    <message>
        <source>Has search engine</source>
        <translation>Search engine</translation>
    </message>
    <message>
        <source>You can add items to menu</source>
        <translation>You can add items to the menu</translation>
    </message>
</context>
<context>
    <name>MenuViewport</name>
    <message>
        <source>You can add items to menu</source>
        <translation>You can add items to the menu</translation>
    </message>
</context>
<context>
    <name>MigrationInfosDialog</name>
    <message>
        <source>FTP/Sql settings imported in wallet !</source>
        <translation>FTP/SQL settings imported into the wallet!</translation>
    </message>
    <message>
        <source>No elements to import !</source>
        <translation>No elements to import!</translation>
    </message>
    <message>
        <source>Sitelune4 Importation information</source>
        <translation>Sitelune 4 import information</translation>
    </message>
</context>
<context>
    <name>MigrationSL4</name>
    <message>
        <source>Open Sl4 folder</source>
        <translation>Open a Sitelune 4 folder</translation>
    </message>
    <message>
        <source>Open Sl4 zip</source>
        <translation>Open a Sitelune 4 archive</translation>
    </message>
    <message>
        <source>pas de projet ouvert</source>
        <translation>No project is open</translation>
    </message>
</context>
<context>
    <name>MimeDragDropManager</name>
    <message>
        <source>Can&apos;t copy shop item !</source>
        <translation>A shop item cannot be copied!</translation>
    </message>
    <message>
        <source>No item to copy in clipboard!</source>
        <translation>No item to copy to the clipboard!</translation>
    </message>
    <message>
        <source>You can copy only one kind of item in clipboard</source>
        <translation>You can copy only one kind of item to the clipboard</translation>
    </message>
</context>
<context>
    <name>ModelImagePreview</name>
    <message>
        <source>Detail Information file</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Detail Name file</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Detail Size file</source>
        <translation>Size</translation>
    </message>
</context>
<context>
    <name>MondialZoneDefinition</name>
    <message>
        <source>Europa no ue</source>
        <translation>Europe (outside the EU)</translation>
    </message>
    <message>
        <source>Europa ue</source>
        <translation>Europe (EU)</translation>
    </message>
</context>
<context>
    <name>MoveableIconView</name>
    <message>
        <source>Are you sure you want to remove this item ?</source>
        <translation>Are you sure you want to remove this item?</translation>
    </message>
</context>
<context>
    <name>PageDialog</name>
    <message>
        <source>You cant use this sub page !</source>
        <translation>You cannot use this sub page!</translation>
    </message>
</context>
<context>
    <name>PageLayoutEditor</name>
    <message>
        <source>No page properties on Sub pages !</source>
        <translation>Sub pages have no page properties!</translation>
    </message>
</context>
<context>
    <name>PageLayoutScene</name>
    <message>
        <source>Only one BOX in a sub page</source>
        <translation>A sub page holds only one box</translation>
    </message>
</context>
<context>
    <name>PagePanel</name>
    <message>
        <source>Add shop Page </source>
        <translation>Add a shop page</translation>
    </message>
    <message>
        <source>set current element as homepage</source>
        <translation>Set the current element as the home page</translation>
    </message>
</context>
<context>
    <name>PageTreeView</name>
    <message>
        <source>Are you sure you want put current page as homepage ?</source>
        <translation>Are you sure you want to make the current page the home page?</translation>
    </message>
    <message>
        <source>You can&apos;t remove home page !</source>
        <translation>You cannot remove the home page!</translation>
    </message>
    <message>
        <source>You can&apos;t remove this page !,your project have to contain 1 page</source>
        <translation>You cannot remove this page: the project must contain at least one page.</translation>
    </message>
    <message>
        <source>Are you sure you want remove page &apos;%1&apos; ?</source>
        <translation>Are you sure you want to remove the page &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Only One Page Shop!</source>
        <translation>A project can have only one shop page!</translation>
    </message>
</context>
<context>
    <name>PanelTreeView</name>
    <message numerus="yes">
        <source>and %n other(s)</source>
        <translation>
            <numerusform>and %n other</numerusform>
            <numerusform>and %n others</numerusform>
        </translation>
    </message>
    <message>
        <source>No unused elements !</source>
        <translation>No unused elements!</translation>
    </message>
</context>
<context>
    <name>ParallaxGroup</name>
    <message>
        <source>Parallax is not active
you have to set a bg image</source>
        <translation>Parallax is not active:
set a background image first</translation>
    </message>
</context>
<context>
    <name>ParallaxWidget</name>
    <message>
        <source>Parallax disable on IOS/Android</source>
        <translation>Parallax is disabled on iOS/Android</translation>
    </message>
    <message>
        <source>Parallax use the bg image</source>
        <translation>The parallax effect moves the background image</translation>
    </message>
</context>
<context>
    <name>PlainTextEditDialog</name>
    <message>
        <source>Text edition window</source>
        <translation>Text editing window</translation>
    </message>
</context>
<context>
    <name>ProjectExplorerWidget</name>
    <message>
        <source>Are you sure you want remove the project &apos;%1&apos; ?
The project will be renamed...</source>
        <translation>Are you sure you want to remove the project &apos;%1&apos;?
Its folder will be kept under a new name.</translation>
    </message>
</context>
<context>
    <name>ProjectFileLocker</name>
    <message>
        <source>Another error happened, for instance a full partition prevented writing out the lock file</source>
        <translation>Another error happened; for instance, a full partition prevented writing the lock file</translation>
    </message>
    <message>
        <source>Project %1 already opened !</source>
        <translation>The project %1 is already open!</translation>
    </message>
</context>
<context>
    <name>ProjectImportExport</name>
    <message>
        <source>SL archives</source>
        <translation>Sitelune archives</translation>
    </message>
    <message>
        <source>export a project</source>
        <translation>Export a project</translation>
    </message>
</context>
<context>
    <name>ProjectRenameDialog</name>
    <message>
        <source>Type name of your project</source>
        <translation>Type the name of your project</translation>
    </message>
</context>
<context>
    <name>ProjectSl4</name>
    <message>
        <source>Mismatch SL4 project and current project (multilang support)</source>
        <translation>The Sitelune 4 project and the current project do not have the same languages</translation>
    </message>
</context>
<context>
    <name>ResourceImporterProgressWidget</name>
    <message>
        <source>Resources importation...</source>
        <translation>Importing resources...</translation>
    </message>
</context>
<context>
    <name>ResourcesDialogExplorer</name>
    <message>
        <source>Select an file</source>
        <translation>Select a file</translation>
    </message>
</context>
<context>
    <name>ResultWidget</name>
    <message>
        <source>No result found !</source>
        <translation>No result found!</translation>
    </message>
</context>
<context>
    <name>ScreenPropertiesDialog</name>
    <message>
        <source>Choose number of different page format used in your website</source>
        <translation>Choose how many screen formats your website uses</translation>
    </message>
    <message>
        <source>Option automatic cascading permit to force cascading on mobile</source>
        <translation>Automatic cascading forces the elements to stack on mobile screens</translation>
    </message>
</context>
<context>
    <name>ScreenWidget</name>
    <message>
        <source>Copy layout &apos;%1&apos; from previous screen %2</source>
        <translation>Copy the layout &apos;%1&apos; from the previous screen %2</translation>
    </message>
    <message>
        <source>Open screen settings</source>
        <translation>Open the screen settings</translation>
    </message>
    <message>
        <source>click to switch to screen %1</source>
        <translation>Click to switch to screen %1</translation>
    </message>
</context>
<context>
    <name>SearchPanel</name>
    <message>
        <source>Filtering message</source>
        <translation>Filter messages</translation>
    </message>
    <message>
        <source>Prefered custom language</source>
        <translation>Preferred custom language</translation>
    </message>
    <message>
        <source>Prefered source language</source>
        <translation>Preferred source language</translation>
    </message>
    <message>
        <source>Prefered target language</source>
        <translation>Preferred target language</translation>
    </message>
</context>
<context>
    <name>SecuredHTTPCurl</name>
    <message>
        <source>Couldn&apos;t parse response!!
</source>
        <translation>Could not read the response!
</translation>
    </message>
    <message>
        <source>Null response!!</source>
        <translation>Empty response!</translation>
    </message>
</context>
<context>
    <name>ServerTester</name>
    <message>
        <source>The file written on the server is not reachable at the website adress: check the public URL and the folders.</source>
        <translation>The file written on the server is not reachable at the website address: check the public URL and the folders.</translation>
    </message>
</context>
<context>
    <name>SiteluneLocalizerToolWidget</name>
    <message>
        <source>Cookie banner thematic</source>
        <translation>Cookie banner</translation>
    </message>
    <message>
        <source>Web form thematic</source>
        <translation>Web form</translation>
    </message>
    <message>
        <source>Search thematic</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>StyleAddon</name>
    <message>
        <source>Type name of New Style</source>
        <translation>Type the name of the new style</translation>
    </message>
    <message>
        <source>Add a new style - Text Component</source>
        <translation>Add a new style</translation>
    </message>
    <message>
        <source>Style name already exists !</source>
        <translation>A style with this name already exists!</translation>
    </message>
</context>
<context>
    <name>StyleManagerWidget</name>
    <message>
        <source>Style edition</source>
        <translation>Style editing</translation>
    </message>
    <message>
        <source>Type name of New Style</source>
        <translation>Type the name of the new style</translation>
    </message>
    <message>
        <source>Description text styles</source>
        <translation>Text styles are applied from the text editor&apos;s style list: change a style here and every text that uses it changes.</translation>
    </message>
    <message>
        <source>No Styles currently availables</source>
        <translation>No styles available yet</translation>
    </message>
    <message>
        <source>Style name already exists !</source>
        <translation>A style with this name already exists!</translation>
    </message>
</context>
<context>
    <name>Synchronizer</name>
    <message>
        <source>Due to shop presence, htaccess cannot be publised. Please deactivate it</source>
        <translation>Because of the shop, the .htaccess file cannot be published. Please deactivate it</translation>
    </message>
    <message>
        <source>Htaccess warning</source>
        <translation>.htaccess warning</translation>
    </message>
    <message>
        <source>You have to be connected on your smartphone to same network than your PC</source>
        <translation>Your smartphone must be connected to the same network as your computer</translation>
    </message>
    <message>
        <source>You request htaccess publication but your server already has a htaccess from a shop.
Do you want to override it?</source>
        <translation>You asked to publish the .htaccess file, but your server already has a htaccess from a shop.
Do you want to replace it?</translation>
    </message>
    <message>
        <source>Publish settings are not valid, please go to dashboard &gt; %1 and modify settings !</source>
        <translation>The publication settings are not valid: go to the dashboard &gt; %1 and change them!</translation>
    </message>
</context>
<context>
    <name>TableEmailWidget</name>
    <message>
        <source>No emails currently in project</source>
        <translation>No email addresses in the project yet</translation>
    </message>
</context>
<context>
    <name>TableUrlWidget</name>
    <message>
        <source>Check url %1</source>
        <translation>Check URL %1</translation>
    </message>
    <message>
        <source>No urls currently in project</source>
        <translation>No URLs in the project yet</translation>
    </message>
</context>
<context>
    <name>TemplateExplorerDialog</name>
    <message>
        <source>Type name of your project</source>
        <translation>Type the name of your project</translation>
    </message>
</context>
<context>
    <name>ToolbarPrincipalWidget</name>
    <message>
        <source>You are on page</source>
        <translation>You are on the page</translation>
    </message>
</context>
<context>
    <name>UpdaterDialog</name>
    <message>
        <source>Checking for Updates</source>
        <translation>Checking for updates</translation>
    </message>
    <message>
        <source>Downloading..</source>
        <translation>Downloading...</translation>
    </message>
    <message>
        <source>Error Downloading update. Please contact support</source>
        <translation>Error while downloading the update. Please contact support</translation>
    </message>
    <message>
        <source>Server probable temporaly unavailable</source>
        <translation>The server is probably unavailable for the moment</translation>
    </message>
    <message>
        <source>The update will be proposed at the next application start </source>
        <translation>The update will be offered the next time the program starts</translation>
    </message>
    <message>
        <source>Update dialog title</source>
        <translation>Software update</translation>
    </message>
</context>
<context>
    <name>VirtualTreeView</name>
    <message>
        <source>Are you sure you want remove this element(s)</source>
        <translation>Are you sure you want to remove the selected element(s)?</translation>
    </message>
    <message>
        <source>You can&apos;t remove more than 1 folder, you have to choose items OR folder</source>
        <translation>You cannot remove more than one folder; select either items or one folder</translation>
    </message>
    <message>
        <source>You can&apos;t remove no empty folder !</source>
        <translation>You cannot remove a folder that is not empty!</translation>
    </message>
    <message>
        <source>You can&apos;t remove this element</source>
        <translation>You cannot remove this element</translation>
    </message>
    <message>
        <source>%1 elements can&apos;t be removed, retry one by one</source>
        <translation>%1 elements cannot be removed; remove them one by one</translation>
    </message>
</context>
<context>
    <name>WWW_Widget</name>
    <message>
        <source>Type internet Url</source>
        <translation>Type an internet address</translation>
    </message>
    <message>
        <source>Url is not valid !</source>
        <translation>The URL is not valid!</translation>
    </message>
    <message>
        <source>Valid Url !</source>
        <translation>Valid URL!</translation>
    </message>
</context>
<context>
    <name>WebPublisher</name>
    <message>
        <source>Publication settings are not valid !</source>
        <translation>The publication settings are not valid!</translation>
    </message>
</context>
<context>
    <name>WidgetFtpPublication</name>
    <message>
        <source>Select connexion settings from the wallet</source>
        <translation>Select connection settings from the wallet</translation>
    </message>
    <message>
        <source>Website internet adress</source>
        <translation>Website internet address</translation>
    </message>
</context>
<context>
    <name>WidgetLangEdition</name>
    <message>
        <source>Enabled multilang</source>
        <translation>Enable several languages</translation>
    </message>
</context>
<context>
    <name>WidgetManagement_Url</name>
    <message numerus="yes">
        <source>%n url(s) are not checked !</source>
        <translation>
            <numerusform>%n URL is not checked!</numerusform>
            <numerusform>%n URLs are not checked!</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n url(s) are not valid !</source>
        <translation>
            <numerusform>%n URL is not valid!</numerusform>
            <numerusform>%n URLs are not valid!</numerusform>
        </translation>
    </message>
    <message>
        <source>All urls are valid !</source>
        <translation>All URLs are valid!</translation>
    </message>
    <message>
        <source>Oldest check datetime</source>
        <translation>Oldest check</translation>
    </message>
    <message>
        <source>Verify all urls</source>
        <translation>Check all URLs</translation>
    </message>
    <message>
        <source>Website Urls listing</source>
        <translation>Website URLs</translation>
    </message>
    <message>
        <source>Website emails listing</source>
        <translation>Website email addresses</translation>
    </message>
</context>
<context>
    <name>WidgetProjectManager</name>
    <message>
        <source>Import project from a folder </source>
        <translation>Import a project from a folder</translation>
    </message>
    <message>
        <source>Import project from archive (*.%1)</source>
        <translation>Import a project from an archive (*.%1)</translation>
    </message>
    <message>
        <source>It&apos;s show time !</source>
        <translation>Create or open a project to start</translation>
    </message>
    <message>
        <source>Project Initialisation</source>
        <translation>Project initialization</translation>
    </message>
    <message>
        <source>can&apos;t create folder </source>
        <translation>Cannot create the folder </translation>
    </message>
</context>
<context>
    <name>WidgetResourcesExplorer</name>
    <message>
        <source>Are you sure you want stop loading images ?</source>
        <translation>Are you sure you want to stop loading the images?</translation>
    </message>
</context>
<context>
    <name>WidgetSocialManager</name>
    <message>
        <source>E-mail contact</source>
        <translation>Contact email</translation>
    </message>
    <message>
        <source>Global e mail Informations</source>
        <translation>Global email settings</translation>
    </message>
    <message>
        <source>Place social bar on all website</source>
        <translation>Show the social bar on the whole website</translation>
    </message>
</context>
<context>
    <name>WidgetTranslationOneLanguage</name>
    <message>
        <source>Finished custom message</source>
        <translation>Translation finished</translation>
    </message>
</context>
<context>
    <name>WizardSlideError</name>
    <message>
        <source>An error occured !</source>
        <translation>An error occurred!</translation>
    </message>
</context>
<context>
    <name>FrameStylesAndFonts</name>
    <message>
        <source>WebFont Manager - group settings</source>
        <translation>Web fonts</translation>
    </message>
    <message>
        <source>Style Manager - group settings</source>
        <translation>Text styles</translation>
    </message>
</context>
<context>
    <name>FormularyEditionDialog</name>
    <message>
        <source>Formulary items edition</source>
        <translation>Form field editing</translation>
    </message>
</context>
<context>
    <name>ComponentPanelWidget</name>
    <message>
        <source>tooltip element Box</source>
        <translation>Add a box: a band across the page that holds rows</translation>
    </message>
    <message>
        <source>tooltip element Row</source>
        <translation>Add a row: a line of blocs inside a box</translation>
    </message>
    <message>
        <source>tooltip element Sub Box</source>
        <translation>Add a sub box: a box inside a bloc, with rows of its own</translation>
    </message>
    <message>
        <source>tooltip Sub page</source>
        <translation>Add a sub page: the content of another page shown in this one</translation>
    </message>
    <message>
        <source>tooltip Anchor</source>
        <translation>Add an anchor: a place in the page that links can lead to</translation>
    </message>
    <message>
        <source>tooltip element Spacer H</source>
        <translation>Add a horizontal spacer: an empty bloc that keeps room in a row</translation>
    </message>
    <message>
        <source>tooltip element Row Spacer</source>
        <translation>Add a vertical spacer: empty room between two rows</translation>
    </message>
    <message>
        <source>tooltip element Jump</source>
        <translation>Add a row break: the blocs after it start on a new line</translation>
    </message>
    <message>
        <source>Add a component '%1' in your page</source>
        <translation>Add the component %1 to the page</translation>
    </message>
    <message>
        <source>Add components in your page</source>
        <translation>More components to add to the page</translation>
    </message>
</context>
<context>
    <name>MenuEditionDialog</name>
    <message>
        <source>Menu items edition</source>
        <translation>Edit the menu items</translation>
    </message>
</context>
<context>
    <name>GalleryEditionDialog</name>
    <message>
        <source>Gallery edition</source>
        <translation>Edit the gallery</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>Search placeholder</source>
        <translation>Search</translation>
    </message>
</context>
<context>
    <name>LangChooserDialog</name>
    <message>
        <source>See all langs</source>
        <translation>Show all languages</translation>
    </message>
</context>
</TS>
