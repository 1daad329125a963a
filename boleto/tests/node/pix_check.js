// Reads BR Codes, one per line, and prints for each what pix-utils makes of
// it: "ok <type> <pixKey> <infoAdicional>" or "error <message>".
'use strict';
const fs = require('fs');
const { parsePix, hasError } = require('pix-utils');

const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((l) => l.length > 0);
for (const code of lines) {
  const pix = parsePix(code);
  if (hasError(pix)) console.log('error ' + pix.message);
  else console.log(['ok', pix.type, pix.pixKey || '', pix.infoAdicional || ''].join(' '));
}
