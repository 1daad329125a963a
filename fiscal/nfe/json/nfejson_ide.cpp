// JSON form: identification, references and the parties.
#include "jsonform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::js {

namespace {

bool Preenchido(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

// One referenced document per entry. Reading and writing look for it in the same order: the three
// access keys, then refNF, refNFP and refECF.
void Referencia(Form& f, TNFrefCollectionItem& r) {
  if (f.Lendo()) {
    // The three keys as read; the first one filled ends the element.
    for (auto [k, campo] : {std::pair{"refNFe", &r.refNFe}, std::pair{"refNFeSig", &r.refNFeSig},
                            std::pair{"refCTe", &r.refCTe}}) {
      *campo = f.LerTexto(k);
      // With only refCTe filled, the loop stores two empty texts, then refCTe, and returns. With
      // all three blank it falls through to the groups below.
      if (Preenchido(*campo)) return;
    }
  }
  // These three lambdas serve both directions; the code after them decides which one runs.
  auto nf = [&] {
    f.Texto("AAMM", r.RefNF.AAMM);
    f.Texto("CNPJ", r.RefNF.CNPJ);
    f.Inteiro("cUF", r.RefNF.cUF);
    f.Inteiro("modelo", r.RefNF.modelo);
    f.Inteiro("nNF", r.RefNF.nNF);
    f.Inteiro("serie", r.RefNF.serie);
  };
  auto nfp = [&] {
    f.Inteiro("nNF", r.RefNFP.nNF);
    f.Texto("modelo", r.RefNFP.modelo);
    f.Inteiro("cUF", r.RefNFP.cUF);
    f.Texto("AAMM", r.RefNFP.AAMM);
    f.Texto("CNPJCPF", r.RefNFP.CNPJCPF);
    f.Texto("IE", r.RefNFP.IE);
    f.Inteiro("serie", r.RefNFP.serie);
  };
  auto ecf = [&] {
    f.Codigo("modelo", r.RefECF.modelo, ECFModRefToStr, StrToECFModRef);
    f.Texto("nCOO", r.RefECF.nCOO);
    f.Texto("nECF", r.RefECF.nECF);
  };
  if (f.Lendo()) {
    if (f.Tem("refNF")) return f.Grupo("refNF", true, nf);
    if (f.Tem("refNFP")) return f.Grupo("refNFP", true, nfp);
    // If refECF is missing as well, Grupo does nothing and the entry keeps its empty values.
    return f.Grupo("refECF", true, ecf);
  }
  // One form per element, the first that applies.
  if (Preenchido(r.refNFe)) return f.Texto("refNFe", r.refNFe);
  if (Preenchido(r.refNFeSig)) return f.Texto("refNFeSig", r.refNFeSig);
  if (Preenchido(r.refCTe)) return f.Texto("refCTe", r.refCTe);
  // Number and state must both be positive; an entry with only one of them moves on to the next
  // form.
  if (r.RefNF.nNF > 0 && r.RefNF.cUF > 0) return f.Grupo("refNF", true, nf);
  if (r.RefNFP.nNF > 0 && r.RefNFP.cUF > 0) return f.Grupo("refNFP", true, nfp);
  if (!r.RefECF.nECF.empty()) return f.Grupo("refECF", true, ecf);
}

void Identificacao(Form& f, TNFe& nfe) {
  TIde& ide = nfe.Ide;
  f.Inteiro("cUF", ide.cUF);
  // Must be set before the first DataHora call below, which uses it to find the state's offset. On
  // reading, the value has only just been loaded by the line above.
  f.cUF = ide.cUF;
  f.Inteiro("cNF", ide.cNF);
  if (f.Lendo() && ide.cNF == 0) ide.cNF = -2;  // eight zeros, not a drawn code
  f.Texto("natOp", ide.natOp);
  // Estrito takes the converter's result as it is. Codigo, used for most codes below, also
  // receives an ok flag but does not look at it, so an unknown code becomes whatever its converter
  // returns.
  f.Estrito("indPag", ide.indPag, IndPagToStr, StrToIndPag);
  f.Inteiro("mod", ide.modelo);
  f.Inteiro("serie", ide.serie);
  f.Inteiro("nNF", ide.nNF);
  // Passing the offset field keeps the clock as written: 10:00 at -04:00 is stored as 10:00 with
  // -240 and goes out the same way. Without it, the time would be moved to the state's zone.
  f.DataHora("dhEmi", ide.dEmi, true, &ide.dEmiOffset);
  f.DataHora("dhSaiEnt", ide.dSaiEnt, true, &ide.dSaiEntOffset);
  f.Codigo("tpNF", ide.tpNF, TipoNFeToStr, StrToTipoNFe);
  f.Codigo("idDest", ide.idDest, DestinoOperacaoToStr, StrToDestinoOperacao);
  f.Inteiro("cMunFG", ide.cMunFG);
  f.Inteiro("cMunFGIBS", ide.cMunFGIBS);
  f.Codigo("tpImp", ide.tpImp, TipoImpressaoToStr, StrToTipoImpressao);
  f.Codigo("tpEmis", ide.tpEmis, TipoEmissaoToStr, StrToTipoEmissao);
  f.Inteiro("cDV", ide.cDV);
  f.Codigo("tpAmb", ide.tpAmb, TipoAmbienteToStr, StrToTipoAmbiente);
  f.Codigo("finNFe", ide.finNFe, FinalidadeNFeToStr, StrToFinalidadeNFe);
  f.Estrito("tpNFDebito", ide.tpNFDebito, tpNFDebitoToStr, StrTotpNFDebito);
  f.Estrito("tpNFCredito", ide.tpNFCredito, tpNFCreditoToStr, StrTotpNFCredito);
  f.Codigo("indFinal", ide.indFinal, ConsumidorFinalToStr, StrToConsumidorFinal);
  f.Codigo("indPres", ide.indPres, PresencaCompradorToStr, StrToPresencaComprador);
  f.Codigo("indIntermed", ide.indIntermed, indIntermedToStr, StrToindIntermed);
  f.Codigo("procEmi", ide.procEmi, ProcessoEmissaoToStr, StrToProcessoEmissao);
  f.Texto("verProc", ide.verProc);
  // With no date the key is still written, as an empty text; dPrevEntrega below is left out
  // instead.
  f.DataHora("dhCont", ide.dhCont, true, &ide.dhContOffset);
  f.Texto("xJust", ide.xJust);
  // The expected delivery date of the layout, when the document has one.
  f.Data("dPrevEntrega", ide.dPrevEntrega, ide.dPrevEntrega > 0);
  f.Lista("NFref", ide.NFref, [&](TNFrefCollectionItem& r) { Referencia(f, r); });
  auto& gov = ide.gCompraGov;
  f.Grupo("gCompraGov", gov.tpEnteGov != tcgNenhum, [&] {
    f.Estrito("tpEnteGov", gov.tpEnteGov, tpEnteGovToCodigo, CodigoTotpEnteGov);
    f.Numero("pRedutor", gov.pRedutor);
    f.Estrito("tpOperGov", gov.tpOperGov, tpOperGovToCodigo, CodigoTotpOperGov);
  });
  // Advance payments: an array of access keys.
  if (f.Lendo()) {
    // The elements are plain strings, as in ["a","b"], while Lista handles objects, so this array
    // is read and built by hand. A null element still makes an entry, with an empty key.
    auto it = f.Atual().find("gPagAntecipado");
    if (it != f.Atual().end() && !it->is_null())
      for (const Json& el : it->get_ref<const Json::array_t&>())
        ide.gPagAntecipado.New().refNFe = el.is_null() ? std::string() : el.get<std::string>();
  } else if (ide.gPagAntecipado.Count() > 0) {
    Json arr = Json::array();
    for (const auto& p : ide.gPagAntecipado) arr.push_back(p.refNFe);
    f.Atual()["gPagAntecipado"] = std::move(arr);
  }
}

// Works for any address type with these members; it is called for EnderEmit and EnderDest.
template <class Ender>
void Endereco(Form& f, Ender& e) {
  f.Texto("xLgr", e.xLgr);
  f.Texto("nro", e.nro);
  f.Texto("xCpl", e.xCpl);
  f.Texto("xBairro", e.xBairro);
  f.Inteiro("cMun", e.cMun);
  f.Texto("xMun", e.xMun);
  f.Texto("UF", e.UF);
  f.Inteiro("CEP", e.CEP);
  f.Inteiro("cPais", e.cPais);
  f.Texto("xPais", e.xPais);
  f.Texto("fone", e.fone);
  // An address without a country gets 1058 and BRASIL. This happens on reading only, and only when
  // the address group is present, since Grupo otherwise skips the call.
  if (f.Lendo()) {
    if (e.cPais == 0) e.cPais = 1058;
    if (e.xPais.empty()) e.xPais = "BRASIL";
  }
}

// The street decides whether the group is written: a place without xLgr is left out even if other
// members are filled. The flag given to CNPJCPF writes an empty CNPJ key when there is no
// document.
template <class Local>
void LocalEntrega(Form& f, const char* nome, Local& l) {
  f.Grupo(nome, !l.xLgr.empty(), [&] {
    f.CNPJCPF(l.CNPJCPF, true);
    f.Texto("xNome", l.xNome);
    f.Texto("xLgr", l.xLgr);
    f.Texto("nro", l.nro);
    f.Texto("xCpl", l.xCpl);
    f.Texto("xBairro", l.xBairro);
    f.Inteiro("cMun", l.cMun);
    f.Texto("xMun", l.xMun);
    f.Texto("UF", l.UF);
    f.Inteiro("CEP", l.CEP);
    f.Inteiro("cPais", l.cPais);
    f.Texto("xPais", l.xPais);
    f.Texto("fone", l.fone);
    f.Texto("email", l.Email);
    f.Texto("IE", l.IE);
  });
}

}  // namespace

void GruposIdentificacao(Form& f, TNFe& nfe) {
  f.Grupo("ide", true, [&] { Identificacao(f, nfe); });
  // Repeated for a tree without "ide", where Identificacao does not run and the Form would keep
  // its earlier state code.
  f.cUF = nfe.Ide.cUF;
  TEmit& e = nfe.Emit;
  f.Grupo("emit", true, [&] {
    f.CNPJCPF(e.CNPJCPF);
    f.Texto("xNome", e.xNome);
    f.Texto("xFant", e.xFant);
    f.Texto("IE", e.IE);
    f.Texto("IEST", e.IEST);
    f.Texto("IM", e.IM);
    f.Texto("CNAE", e.CNAE);
    f.Codigo("CRT", e.CRT, CRTToStr, StrToCRT);
    f.Grupo("enderEmit", true, [&] { Endereco(f, e.EnderEmit); });
  });
  TAvulsa& a = nfe.Avulsa;
  // The CNPJ alone marks this group as filled.
  f.Grupo("avulsa", !a.CNPJ.empty(), [&] {
    f.Texto("CNPJ", a.CNPJ);
    f.Texto("xOrgao", a.xOrgao);
    f.Texto("matr", a.matr);
    f.Texto("xAgente", a.xAgente);
    f.Texto("fone", a.fone);
    f.Texto("UF", a.UF);
    f.Texto("nDAR", a.nDAR);
    f.Data("dEmi", a.dEmi);
    f.Numero("vDAR", a.vDAR);
    f.Texto("repEmi", a.repEmi);
    f.Data("dPag", a.dPag);
  });
  // A recipient known by document alone (an identified consumer) is written too.
  TDest& d = nfe.Dest;
  // Tested outside the group, because Grupo does not run its callback when "dest" is missing or
  // null.
  if (f.Lendo() && !f.Tem("dest")) d.indIEDest = inNaoContribuinte;
  f.Grupo("dest", !d.xNome.empty() || !d.CNPJCPF.empty() || !d.idEstrangeiro.empty(), [&] {
    f.CNPJCPF(d.CNPJCPF);
    f.Texto("idEstrangeiro", d.idEstrangeiro);
    f.Texto("xNome", d.xNome);
    f.Codigo("indIEDest", d.indIEDest, indIEDestToStr, StrToindIEDest);
    f.Texto("IE", d.IE);
    f.Texto("ISUF", d.ISUF);
    f.Texto("IM", d.IM);
    f.Texto("email", d.Email);
    // Written whenever the recipient is, even if the address is empty.
    f.Grupo("enderDest", true, [&] { Endereco(f, d.EnderDest); });
  });
  LocalEntrega(f, "retirada", nfe.Retirada);
  LocalEntrega(f, "entrega", nfe.Entrega);
  // An entry whose text has neither 14 nor 11 characters goes out as an empty object.
  f.Lista("autXML", nfe.autXML, [&](TautXMLCollectionItem& a) { f.CNPJCPF(a.CNPJCPF); });
}

}  // namespace fiscal::nfe::js
