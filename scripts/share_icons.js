#!/usr/bin/env node
// Writes the social bar's network icons "<network key>.svg" from the pinned Font Awesome Free
// set, drawn in white so that each shows on its network's colour (sl-share.css). The set's
// licence (icons under CC BY 4.0) goes beside them, and each file keeps its attribution comment,
// followed by a note of the change.
//   node share_icons.js <fontawesome-free folder> <output folder> <stamp file>
'use strict';
const fs = require('fs');
const path = require('path');

const [source, outFolder, stamp] = process.argv.slice(2);
if (!source || !outFolder || !stamp) {
    console.error('usage: share_icons.js <fontawesome-free folder> <output folder> <stamp file>');
    process.exit(2);
}

// Network key of the social bar (its CSS class) and the icon of the set that stands for it.
const icons = {
    facebook: 'brands/facebook.svg',
    twitter: 'brands/twitter.svg',
    instagram: 'brands/instagram.svg',
    google_plus: 'brands/google-plus.svg',
    youtube: 'brands/youtube.svg',
    pinterest: 'brands/pinterest.svg',
    snapchat: 'brands/snapchat.svg',
    linkedin: 'brands/linkedin.svg',
    mail: 'solid/envelope.svg',
    flickr: 'brands/flickr.svg',
    wikipedia: 'brands/wikipedia-w.svg',
    viadeo: 'brands/viadeo.svg',
    vimeo: 'brands/vimeo.svg',
};

// The licence asks that a change be said: it follows the set's own attribution in each file.
const changeNote = '<!-- Changed from the original icon: drawn in white (fill="#ffffff"). -->';

fs.mkdirSync(outFolder, { recursive: true });
for (const [key, file] of Object.entries(icons)) {
    const svg = fs.readFileSync(path.join(source, 'svgs', file), 'utf8');
    if (!/^<svg /.test(svg)) {
        console.error(`${file}: not an SVG element at its start`);
        process.exit(1);
    }
    const attribution = svg.indexOf('-->');
    if (!svg.includes('<!--! Font Awesome') || attribution < 0) {
        console.error(`${file}: the set's attribution comment is missing`);
        process.exit(1);
    }
    const white = svg.slice(0, attribution + 3) + changeNote + svg.slice(attribution + 3);
    fs.writeFileSync(path.join(outFolder, `${key}.svg`), white.replace(/^<svg /, '<svg fill="#ffffff" '));
}
fs.copyFileSync(path.join(source, 'LICENSE.txt'), path.join(outFolder, 'LICENSE.txt'));
fs.writeFileSync(stamp, '');
