#!/usr/bin/env node
// Writes the layout editor's Bootstrap sheets "$bootstrap-xs.css" to "$bootstrap-lg.css" from
// Bootstrap's own sheet. The editor renders each component in a web view as narrow as the
// component, so width media queries would pick the phone layout everywhere: each sheet has them
// resolved for its screen instead, the matching blocks kept without their query, the others
// dropped. Queries on anything else than the width stay as they are.
//   node editor_bootstrap_css.js <bootstrap.css> <output folder> <stamp file>
'use strict';
const fs = require('fs');
const path = require('path');

const [source, outFolder, stamp] = process.argv.slice(2);
if (!source || !outFolder || !stamp) {
    console.error('usage: editor_bootstrap_css.js <bootstrap.css> <output folder> <stamp file>');
    process.exit(2);
}

// The viewport width that stands for each screen of the grid.
const screens = { xs: 480, sm: 768, md: 992, lg: 1200 };

// The condition's verdict for the width: true or false when it only tests widths, null when it
// tests anything else.
function widthVerdict(condition, width) {
    const parts = condition.trim().replace(/^screen\s+and\s+/i, '').split(/\s+and\s+/i);
    let verdict = true;
    for (const part of parts) {
        const m = /^\(\s*(min|max)-width\s*:\s*(\d+)px\s*\)$/i.exec(part.trim());
        if (!m)
            return null;
        const limit = Number(m[2]);
        verdict = verdict && (m[1].toLowerCase() === 'min' ? width >= limit : width <= limit);
    }
    return verdict;
}

// The index just after the block that opens at index open (a "{").
function blockEnd(css, open) {
    let depth = 0;
    for (let i = open; i < css.length; ++i) {
        if (css[i] === '{')
            ++depth;
        else if (css[i] === '}' && --depth === 0)
            return i + 1;
    }
    throw new Error('unbalanced block at ' + open);
}

function resolve(css, width) {
    let out = '';
    let i = 0;
    const media = /@media([^{]*)\{/g;
    for (let m; (m = media.exec(css)) !== null;) {
        const open = m.index + m[0].length - 1;
        const end = blockEnd(css, open);
        out += css.slice(i, m.index);
        const verdict = widthVerdict(m[1], width);
        if (verdict === null)
            out += css.slice(m.index, end);
        else if (verdict)
            out += css.slice(open + 1, end - 1);
        i = end;
        media.lastIndex = end;
    }
    return out + css.slice(i);
}

const css = fs.readFileSync(source, 'utf8').replace(/\/\*# sourceMappingURL=[^*]*\*\/\s*$/, '');
fs.mkdirSync(outFolder, { recursive: true });
for (const [name, width] of Object.entries(screens)) {
    const header = '/* Bootstrap for the layout editor, width queries resolved for the ' + name
        + ' screen. */\n';
    fs.writeFileSync(path.join(outFolder, '$bootstrap-' + name + '.css'), header + resolve(css, width));
}
fs.writeFileSync(stamp, '');
