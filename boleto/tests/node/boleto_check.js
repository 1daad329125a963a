// Checks the bank tests' bar codes and digitable lines with
// boleto-brasileiro-validator (each must be a valid bank boleto), and that
// each bar code gives its own digitable line, the title's amount and its due
// date (due-date factor counted from 22/02/2025 = 1000).
// Input lines: label|barcode|digitable line|amount in cents|yyyy-mm-dd.
'use strict';
const fs = require('fs');
const { boletoBancarioCodigoBarras, boletoBancarioLinhaDigitavel } = require('boleto-brasileiro-validator');

function mod10(digits) {
  let sum = 0;
  let w = 2;
  for (let i = digits.length - 1; i >= 0; i--) {
    let p = Number(digits[i]) * w;
    if (p > 9) p -= 9;
    sum += p;
    w = w === 2 ? 1 : 2;
  }
  return (10 - (sum % 10)) % 10;
}

function lineOf(bar) {
  const f1 = bar.slice(0, 4) + bar.slice(19, 24);
  const f2 = bar.slice(24, 34);
  const f3 = bar.slice(34, 44);
  return f1 + mod10(f1) + f2 + mod10(f2) + f3 + mod10(f3) + bar[4] + bar.slice(5, 19);
}

function dueDate(factor) {
  const base = Date.UTC(2025, 1, 22);
  const d = new Date(base + (factor - 1000) * 86400000);
  return d.toISOString().slice(0, 10);
}

const text = fs.existsSync(process.argv[2]) ? fs.readFileSync(process.argv[2], 'utf8') : '';
const rows = text.split('\n').filter((l) => l.length > 0);
if (rows.length === 0) {
  console.log('no bar codes to check in ' + process.argv[2]);
  process.exit(1);
}
let failures = 0;
for (const row of rows) {
  const [label, bar, line, cents, due] = row.split('|');
  const digits = line.replace(/[^0-9]/g, '');
  const problems = [];
  if (!boletoBancarioCodigoBarras(bar)) problems.push('bar code refused');
  if (!boletoBancarioLinhaDigitavel(line, true)) problems.push('digitable line refused');
  if (lineOf(bar) !== digits) problems.push('bar code gives line ' + lineOf(bar));
  if (Number(bar.slice(9, 19)) !== Number(cents)) problems.push('amount ' + Number(bar.slice(9, 19)) + ' != ' + cents);
  if (dueDate(Number(bar.slice(5, 9))) !== due) problems.push('due date ' + dueDate(Number(bar.slice(5, 9))) + ' != ' + due);
  if (problems.length > 0) {
    failures++;
    console.log('FAIL ' + label + ' ' + bar + ': ' + problems.join('; '));
  }
}
console.log(rows.length - failures + ' of ' + rows.length + ' bar codes and digitable lines accepted');
process.exit(failures === 0 ? 0 : 1);
