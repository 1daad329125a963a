#pragma once
// What the invoice forms' registration offers the other forms of the program.
namespace backoffice {

// The sale closing's "Gerar NF": the invoice data form (Tag 0) over the closed
// sale's customer, items and totals; true when it generated the note. A sale
// the note cannot take (open, invoiced, without goods) is said and nothing opens.
struct ContextoForms;

bool AbreNotaDaVenda(const ContextoForms& cx, int codVen);

}  // namespace backoffice
