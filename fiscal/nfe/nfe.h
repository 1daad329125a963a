#pragma once
// One NF-e (model 55) or NFC-e (model 65) of layout 4.00 in memory, with the
// IBS/CBS groups. Every group is a plain value: copying a TNFe (or Assign)
// copies every group and list entry, Clear returns it to a new document.
// Property names are the layout's tag names; the model checks nothing.

#include "agropecuario.h"
#include "det.h"
#include "ide.h"
#include "infadic.h"
#include "pagamento.h"
#include "partes.h"
#include "procnfe.h"
#include "total.h"
#include "transp.h"

#include <fiscal/dfe/signature.h>

#include <memory>
#include <string>

namespace fiscal::nfe {

using dfe::TSignature;

struct TNFe : TOrviGroup<TNFe> {
  // Both addresses start with country 1058 "BRASIL"; infNFe.Versao 0.
  TNFe();

  TinfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  TEntrega Entrega;
  TautXMLCollection autXML;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  Tcana cana;
  TinfNFeSupl infNFeSupl;
  TSignature signature;
  TProcNFe procNFe;
  TinfRespTec infRespTec;
  Tagropecuario agropecuario;
  TinfPAA infPAA;  // filled by the reader only

  // Set by TNFeXmlReader: the text it read and the document as it stood
  // then. While nothing but the options changed, the writer gives back that
  // text byte for byte, so a signed document stays verifiable; once the
  // content changed it writes the document unsigned (and without its
  // protocol) until it is signed again. Clear XMLOriginal to write anew.
  std::string XMLOriginal;
  std::shared_ptr<const TNFe> Lido;
};

}  // namespace fiscal::nfe
