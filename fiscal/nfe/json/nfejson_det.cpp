// JSON form: the items, their products and detail groups.
#include "jsonform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::js {

namespace {

const Currency kZero{};

// Spaces and tabs alone count as not filled.
bool Preenchido(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

// Members of one medicine, shared by the single-object and the array shape that Medicamentos
// handles.
void Medicamento(Form& f, TMedCollectionItem& m) {
  f.Texto("cProdANVISA", m.cProdANVISA);
  f.Texto("xMotivoIsencao", m.xMotivoIsencao);
  f.Texto("nLote", m.nLote);
  f.Numero("qLote", m.qLote);
  f.Data("dFab", m.dFab);
  f.Data("dVal", m.dVal);
  f.Numero("vPMC", m.vPMC);
}

// Every medicine: one object for one, an array for several; either is read.
void Medicamentos(Form& f, TProd& p) {
  // On reading, the tree decides the shape: an array goes through Lista, and anything else through
  // Grupo, which raises a type error unless it finds an object.
  if (f.Lendo()) {
    auto it = f.Atual().find("med");
    if (it == f.Atual().end() || it->is_null()) return;
    if (it->is_array()) return f.Lista("med", p.med, [&](TMedCollectionItem& m) { Medicamento(f, m); });
    // New() runs inside the callback, so an entry is appended only once Grupo has found an object.
    f.Grupo("med", true, [&] { Medicamento(f, p.med.New()); });
    return;
  }
  // One entry gives "med":{...} and two or more give "med":[{...},{...}]. With none, Lista writes
  // no key.
  if (p.med.Count() == 1) return f.Grupo("med", true, [&] { Medicamento(f, p.med[0]); });
  f.Lista("med", p.med, [&](TMedCollectionItem& m) { Medicamento(f, m); });
}

// Plain members come first, then the groups. On writing, one value marks each group as filled:
// nBico for encerrante, a base for CIDE and the ICMS groups. On reading, a group missing from the
// tree leaves its fields as they were.
void Combustivel(Form& f, TComb& c) {
  f.Inteiro("cProdANP", c.cProdANP);
  f.Numero("qMixGN", c.pMixGN);
  f.Texto("descANP", c.descANP);
  f.Numero("pGLP", c.pGLP);
  f.Numero("pGNn", c.pGNn);
  f.Numero("pGNi", c.pGNi);
  f.Numero("vPart", c.vPart);
  f.Texto("CODIF", c.CODIF);
  f.Numero("qTemp", c.qTemp);
  f.Texto("UFCons", c.UFcons);
  f.Numero("pBio", c.pBio);
  // Keys are case-sensitive, so this "UFcons" is not the "UFCons" read above. It is only read,
  // never written, and an ICMSCons group further down replaces the value with its own UFCons.
  if (f.Lendo() && f.Tem("UFcons")) c.ICMSCons.UFcons = f.LerTexto("UFcons");
  f.Grupo("CIDE", c.CIDE.qBCProd != kZero, [&] {
    f.Numero("qBCProd", c.CIDE.qBCProd);
    f.Numero("vAliqProd", c.CIDE.vAliqProd);
    f.Numero("vCIDE", c.CIDE.vCIDE);
  });
  auto& e = c.encerrante;
  f.Grupo("encerrante", e.nBico != 0, [&] {
    f.Inteiro("nBico", e.nBico);
    f.Inteiro("nBomba", e.nBomba);
    f.Inteiro("nTanque", e.nTanque);
    f.Numero("vEncIni", e.vEncIni);
    f.Numero("vEncFin", e.vEncFin);
  });
  f.Lista("origComb", c.origComb, [&](TorigCombCollectionItem& o) {
    f.Codigo("indImport", o.indImport, indImportToStr, StrToindImport);
    f.Inteiro("cUFOrig", o.cUFOrig);
    f.Numero("pOrig", o.pOrig);
  });
  f.Grupo("ICMSComb", c.ICMS.vBCICMS != kZero, [&] {
    f.Numero("vBCICMS", c.ICMS.vBCICMS);
    f.Numero("vICMS", c.ICMS.vICMS);
    f.Numero("vBCICMSST", c.ICMS.vBCICMSST);
    f.Numero("vICMSST", c.ICMS.vICMSST);
  });
  f.Grupo("ICMSInter", c.ICMSInter.vBCICMSSTDest != kZero, [&] {
    f.Numero("vBCICMSSTDest", c.ICMSInter.vBCICMSSTDest);
    f.Numero("vICMSSTDest", c.ICMSInter.vICMSSTDest);
  });
  f.Grupo("ICMSCons", c.ICMSCons.vBCICMSSTCons != kZero, [&] {
    f.Numero("vBCICMSSTCons", c.ICMSCons.vBCICMSSTCons);
    f.Numero("vICMSSTCons", c.ICMSCons.vICMSSTCons);
    f.Texto("UFCons", c.ICMSCons.UFcons);
  });
}

// Every member is written, empty texts and zeros included; whether the group appears at all is
// decided in Produto by the chassi.
void Veiculo(Form& f, TveicProd& v) {
  f.Codigo("tpOp", v.tpOP, TipoOperacaoToStr, StrToTipoOperacao);
  f.Texto("chassi", v.chassi);
  f.Texto("cCor", v.cCor);
  f.Texto("xCor", v.xCor);
  f.Texto("pot", v.pot);
  f.Texto("cilin", v.Cilin);
  f.Texto("pesoL", v.pesoL);
  f.Texto("pesoB", v.pesoB);
  f.Texto("nSerie", v.nSerie);
  f.Texto("tpComb", v.tpComb);
  f.Texto("nMotor", v.nMotor);
  f.Texto("CMT", v.CMT);
  f.Texto("dist", v.dist);
  f.Inteiro("anoMod", v.anoMod);
  f.Inteiro("anoFab", v.anoFab);
  f.Texto("tpPint", v.tpPint);
  f.Inteiro("tpVeic", v.tpVeic);
  f.Inteiro("espVeic", v.espVeic);
  f.Texto("VIN", v.VIN);
  f.Codigo("condVeic", v.condVeic, CondicaoVeiculoToStr, StrToCondicaoVeiculo);
  f.Texto("cMod", v.cMod);
  f.Texto("cCorDENATRAN", v.cCorDENATRAN);
  f.Inteiro("lota", v.lota);
  f.Inteiro("tpRest", v.tpRest);
}

// The order of the calls is the order of the keys in the output, so a new member has to be placed
// where its key belongs. Members without a condition are written even when empty or zero.
void Produto(Form& f, TProd& p) {
  f.Texto("cProd", p.cProd);
  f.Texto("cEAN", p.cEAN);
  f.Texto("cBarra", p.cBarra);
  f.Texto("xProd", p.xProd);
  f.Texto("NCM", p.NCM);
  f.Texto("CEST", p.CEST);
  // ieNenhum leaves the key out. The condition has no effect on reading, where a missing key hands
  // StrToIndEscala an empty text.
  f.Codigo("indEscala", p.indEscala, IndEscalaToStr, StrToIndEscala, p.indEscala != ieNenhum);
  f.Texto("CNPJFab", p.CNPJFab);
  f.Texto("cBenef", p.cBenef);
  f.Texto("EXTIPI", p.EXTIPI);
  f.Texto("CFOP", p.CFOP);
  f.Texto("uCom", p.uCom);
  f.Numero("qCom", p.qCom);
  f.Numero("vUnCom", p.vUnCom);
  f.Numero("vProd", p.vProd);
  f.Texto("cEANTrib", p.cEANTrib);
  f.Texto("cBarraTrib", p.cBarraTrib);
  f.Texto("uTrib", p.uTrib);
  f.Numero("qTrib", p.qTrib);
  f.Numero("vUnTrib", p.vUnTrib);
  f.Numero("vFrete", p.vFrete);
  f.Numero("vSeg", p.vSeg);
  f.Numero("vDesc", p.vDesc);
  f.Numero("vOutro", p.vOutro);
  f.Codigo("indTot", p.IndTot, IndicadorTotalToStr, StrToIndicadorTotal);
  f.Texto("xPed", p.xPed);
  f.Texto("nItemPed", p.nItemPed);
  f.Texto("nRECOPI", p.nRECOPI);
  f.Texto("nFCI", p.nFCI);
  f.Codigo("indBemMovelUsado", p.indBemMovelUsado, IndicadorExToStr, StrToIndicadorEx);
  f.Estrito("tpCredPresIBSZFM", p.tpCredPresIBSZFM, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM,
            p.tpCredPresIBSZFM != tcpNenhum);
  f.Lista("gCred", p.CredPresumido, [&](TCredPresumidoCollectionItem& c) {
    f.Texto("cCredPresumido", c.cCredPresumido);
    f.Numero("pCredPresumido", c.pCredPresumido);
    f.Numero("vCredPresumido", c.vCredPresumido);
  });
  // Each code sits in an object of its own, so the key appears at both levels:
  // "NVE":[{"NVE":"..."}].
  f.Lista("NVE", p.NVE, [&](TNVECollectionItem& n) { f.Texto("NVE", n.NVE); });
  f.Lista("DI", p.DI, [&](TDICollectionItem& d) {
    f.Texto("nDI", d.nDi);
    f.Data("dDI", d.dDi);
    f.Texto("xLocDesemb", d.xLocDesemb);
    f.Texto("UFDesemb", d.UFDesemb);
    f.Data("dDesemb", d.dDesemb);
    f.Codigo("tpViaTransp", d.tpViaTransp, TipoViaTranspToStr, StrToTipoViaTransp);
    f.Numero("vAFRMM", d.vAFRMM);
    f.Codigo("tpIntermedio", d.tpIntermedio, TipoIntermedioToStr, StrToTipoIntermedio);
    // The field may hold either document: 14 characters go out under CNPJ, 11 under CPF, and
    // another length writes neither key.
    f.CNPJCPF(d.CNPJ);
    f.Texto("UFTerceiro", d.UFTerceiro);
    f.Texto("cExportador", d.cExportador);
    // The inner Lista puts the cursor back on the DI object when it ends, so lists can nest
    // without extra care.
    f.Lista("adi", d.adi, [&](TAdiCollectionItem& a) {
      f.Inteiro("nAdicao", a.nAdicao);
      f.Inteiro("nSeqAdic", a.nSeqAdi);
      f.Texto("cFabricante", a.cFabricante);
      f.Numero("vDescDI", a.vDescDI);
      f.Texto("nDraw", a.nDraw);
    });
  });
  f.Lista("detExport", p.detExport, [&](TdetExportCollectionItem& e) {
    f.Texto("nDraw", e.nDraw);
    // One filled member is enough. With both texts empty and a zero qExport, the detExport entry
    // carries nDraw alone.
    f.Grupo("exportInd", !e.nRE.empty() || !e.chNFe.empty() || e.qExport > kZero, [&] {
      f.Texto("nRE", e.nRE);
      f.Texto("chNFe", e.chNFe);
      f.Numero("qExport", e.qExport);
    });
  });
  f.Lista("rastro", p.rastro, [&](TRastroCollectionItem& r) {
    f.Texto("nLote", r.nLote);
    f.Numero("qLote", r.qLote);
    f.Data("dFab", r.dFab);
    f.Data("dVal", r.dVal);
    f.Texto("cAgreg", r.cAgreg);
  });
  // The chassi marks the group: without it no vehicle member is written, whatever else is filled.
  f.Grupo("veicProd", !p.veicProd.chassi.empty(), [&] { Veiculo(f, p.veicProd); });
  Medicamentos(f, p);
  f.Lista("arma", p.arma, [&](TArmaCollectionItem& a) {
    f.Codigo("tpArma", a.tpArma, TipoArmaToStr, StrToTipoArma);
    f.Texto("nSerie", a.nSerie);
    f.Texto("nCano", a.nCano);
    f.Texto("descr", a.descr);
  });
  // A zero cProdANP leaves out the whole fuel group, its CIDE and ICMS parts included.
  f.Grupo("comb", p.comb.cProdANP != 0, [&] { Combustivel(f, p.comb); });
}

}  // namespace

// Handles one element of "det". The item number is stored in Prod, but its key stands beside
// "prod", so it is handled here and not in Produto.
void GrupoItem(Form& f, TNFe& nfe, TDetCollectionItem& det) {
  f.Inteiro("nItem", det.Prod.nItem);
  f.Grupo("prod", true, [&] { Produto(f, det.Prod); });
  // Takes the whole document because the issuer's CRT, the document model and tpNF steer the
  // choice of tax groups and defaults.
  f.Grupo("imposto", true, [&] { GrupoImposto(f, nfe, det); });
  f.Texto("infAdProd", det.infAdProd);
  // The IPI value is nested here, so it goes out only when pDevol is positive too. A pDevol of 50
  // with a zero vIPIDevol writes pDevol alone.
  f.Grupo("impostoDevol", det.pDevol > kZero, [&] {
    f.Numero("pDevol", det.pDevol);
    f.Grupo("IPI", det.vIPIDevol > kZero, [&] { f.Numero("vIPIDevol", det.vIPIDevol); });
  });
  f.Grupo("obsItem", !det.obsCont.xCampo.empty() || !det.obsFisco.xCampo.empty(), [&] {
    f.Grupo("obsCont", Preenchido(det.obsCont.xCampo), [&] {
      f.Texto("xCampo", det.obsCont.xCampo);
      f.Texto("xTexto", det.obsCont.xTexto);
    });
    f.Grupo("obsFisco", Preenchido(det.obsFisco.xCampo), [&] {
      f.Texto("xCampo", det.obsFisco.xCampo);
      f.Texto("xTexto", det.obsFisco.xTexto);
    });
  });
  // Left out when zero; a missing key reads back as zero, so the model ends up the same.
  f.Numero("vItem", det.vItem, det.vItem > kZero);
  f.Grupo("DFeReferenciado", !det.DFeReferenciado.chaveAcesso.empty(), [&] {
    f.Texto("chaveAcesso", det.DFeReferenciado.chaveAcesso);
    f.Inteiro("nItem", det.DFeReferenciado.nItem);
  });
}

}  // namespace fiscal::nfe::js
