#!/usr/bin/env node
// Writes the delivered Google Fonts catalogue from the pinned google-fonts-complete package: its
// api-response.json is the bare array of families, the program reads the list format of the
// fonts developer interface, {"items": [...]}.
//   node webfonts_catalogue.js <api-response.json> <google.json>
'use strict';
const fs = require('fs');

const [source, target] = process.argv.slice(2);
if (!source || !target) {
    console.error('usage: webfonts_catalogue.js <api-response.json> <google.json>');
    process.exit(2);
}

const items = JSON.parse(fs.readFileSync(source, 'utf8'));
if (!Array.isArray(items) || items.length === 0 || typeof items[0].family !== 'string') {
    console.error(source + ': not an array of font families');
    process.exit(1);
}
// Written beside the target and renamed, so that an interrupted build leaves no half file.
const partial = target + '.part';
fs.writeFileSync(partial, JSON.stringify({ kind: 'webfonts#webfontList', items: items }));
fs.renameSync(partial, target);
