#pragma once
// The documents of the golden files: together they reach every group of the
// writer that a layout 4.00 document can hold.

#include "nfebuilders.h"

namespace fiscal::nfe::testing {

// NFC-e, one item CST 00, cash 50.00 with change 10.00, unidentified consumer.
void makeNFCe01(TNFe& nfe);
// NF-e, regular regime: one item per ICMS situation group.
void makeNFeIcms01(TNFe& nfe);
// NF-e, Simples Nacional: one item per CSOSN group.
void makeNFeSimples01(TNFe& nfe);
// NF-e with references, delivery place, fuel, transport, billing, duplicates,
// additional information, purchase, export and the protocol.
void makeNFeTransp01(TNFe& nfe);
// NF-e with the IBS/CBS groups and a government purchase.
void makeNFeIbsCbs01(TNFe& nfe);

}  // namespace fiscal::nfe::testing
