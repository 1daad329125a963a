// JSON form: totals, transport, billing, payments and the closing groups.
#include "jsonform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::js {

namespace {

// Maps the totals, transport, billing, payment and closing groups of a TNFe to and from JSON
// through a Form. One description serves both directions: a field call pairs a key with a member,
// coded fields also pass a converter for each direction, and Form knows which way it is running.
// Control enters at GruposFechamento, which opens "total" and "transp" around their helpers and
// lets the billing and closing helpers open their own groups. The helpers keep no state of their
// own; what they share is the Form and the note, both passed by reference.
const Currency kZero{};

void Totais(Form& f, TTotal& t) {
  // This alias and the similar ones below must stay references. On reading, the field calls store
  // into them, and a copy would drop the values when the function returns.
  TICMSTot& i = t.ICMSTot;
  // The condition looks at vNF alone, and it is evaluated before the body runs, so it reflects the
  // value the note held on entry.
  f.Grupo("ICMSTot", i.vNF != kZero, [&] {
    f.Numero("vBC", i.vBC);
    f.Numero("vICMS", i.vICMS);
    f.Numero("vICMSDeson", i.vICMSDeson);
    f.Numero("vFCPUFDest", i.vFCPUFDest);
    f.Numero("vICMSUFDest", i.vICMSUFDest);
    f.Numero("vICMSUFRemet", i.vICMSUFRemet);
    f.Numero("vFCP", i.vFCP);
    f.Numero("vBCST", i.vBCST);
    f.Numero("vST", i.vST);
    f.Numero("vFCPST", i.vFCPST);
    f.Numero("vFCPSTRet", i.vFCPSTRet);
    f.Numero("qBCMono", i.qBCMono);
    f.Numero("vICMSMono", i.vICMSMono);
    f.Numero("qBCMonoReten", i.qBCMonoReten);
    f.Numero("vICMSMonoReten", i.vICMSMonoReten);
    f.Numero("qBCMonoRet", i.qBCMonoRet);
    f.Numero("vICMSMonoRet", i.vICMSMonoRet);
    f.Numero("vProd", i.vProd);
    f.Numero("vFrete", i.vFrete);
    f.Numero("vSeg", i.vSeg);
    f.Numero("vDesc", i.vDesc);
    f.Numero("vII", i.vII);
    f.Numero("vIPI", i.vIPI);
    f.Numero("vIPIDevol", i.vIPIDevol);
    f.Numero("vPIS", i.vPIS);
    f.Numero("vCOFINS", i.vCOFINS);
    f.Numero("vOutro", i.vOutro);
    f.Numero("vNF", i.vNF);
    f.Numero("vTotTrib", i.vTotTrib);
  });
  TISSQNtot& s = t.ISSQNtot;
  // Hangs on vServ alone; the other service amounts do not open the group by themselves.
  f.Grupo("ISSQNtot", s.vServ != kZero, [&] {
    f.Numero("vServ", s.vServ);
    f.Numero("vBC", s.vBC);
    f.Numero("vISS", s.vISS);
    f.Numero("vPIS", s.vPIS);
    f.Numero("vCOFINS", s.vCOFINS);
    f.Data("dCompet", s.dCompet);
    f.Numero("vDeducao", s.vDeducao);
    f.Numero("vOutro", s.vOutro);
    f.Numero("vDescIncond", s.vDescIncond);
    f.Numero("vDescCond", s.vDescCond);
    f.Numero("vISSRet", s.vISSRet);
    // The last argument makes this field conditional: RTISSNenhum counts as "no regime given".
    f.Codigo("cRegTrib", s.cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN, s.cRegTrib != RTISSNenhum);
  });
  // Withheld taxes: written when any of them is set.
  TretTrib& r = t.retTrib;
  // No single amount stands for this group, so all seven are tested. A note with only vRetPIS =
  // 6.50 gives true, and the body then passes the six zero amounts as well.
  f.Grupo("retTrib",
          r.vRetPIS != kZero || r.vRetCOFINS != kZero || r.vRetCSLL != kZero || r.vBCIRRF != kZero ||
              r.vIRRF != kZero || r.vBCRetPrev != kZero || r.vRetPrev != kZero,
          [&] {
            f.Numero("vRetPIS", r.vRetPIS);
            f.Numero("vRetCOFINS", r.vRetCOFINS);
            f.Numero("vRetCSLL", r.vRetCSLL);
            f.Numero("vBCIRRF", r.vBCIRRF);
            f.Numero("vIRRF", r.vIRRF);
            f.Numero("vBCRetPrev", r.vBCRetPrev);
            f.Numero("vRetPrev", r.vRetPrev);
          });
  f.Grupo("ISTot", t.ISTot.vIS != 0, [&] { f.Numero("vIS", t.ISTot.vIS); });
  auto& b = t.IBSCBSTot;
  // The conditions nest, so an inner group is considered only once the outer body runs. With
  // vBCIBSCBS = 1000, vIBS = 1, vIBSUF = 1 and vIBSMun = 0, the conditions for gIBS and gIBSUFTot
  // hold while the one for gIBSMunTot does not.
  f.Grupo("IBSCBSTot", b.vBCIBSCBS != 0, [&] {
    f.Numero("vBCIBSCBS", b.vBCIBSCBS);
    auto& g = b.gIBS;
    f.Grupo("gIBS", g.vIBS != 0, [&] {
      f.Grupo("gIBSUFTot", g.gIBSUFTot.vIBSUF != 0, [&] {
        f.Numero("vDif", g.gIBSUFTot.vDif);
        f.Numero("vDevTrib", g.gIBSUFTot.vDevTrib);
        f.Numero("vIBSUF", g.gIBSUFTot.vIBSUF);
      });
      f.Grupo("gIBSMunTot", g.gIBSMunTot.vIBSMun != 0, [&] {
        f.Numero("vDif", g.gIBSMunTot.vDif);
        f.Numero("vDevTrib", g.gIBSMunTot.vDevTrib);
        f.Numero("vIBSMun", g.gIBSMunTot.vIBSMun);
      });
      f.Numero("vIBS", g.vIBS);
      f.Numero("vCredPres", g.vCredPres);
      f.Numero("vCredPresCondSus", g.vCredPresCondSus);
    });
    auto& c = b.gCBS;
    f.Grupo("gCBS", c.vCBS != 0, [&] {
      f.Numero("vDif", c.vDif);
      f.Numero("vDevTrib", c.vDevTrib);
      f.Numero("vCBS", c.vCBS);
      f.Numero("vCredPres", c.vCredPres);
      f.Numero("vCredPresCondSus", c.vCredPresCondSus);
    });
    auto& m = b.gMono;
    f.Grupo("gMono", m.vIBSMono != 0 || m.vCBSMono != 0, [&] {
      f.Numero("vIBSMono", m.vIBSMono);
      f.Numero("vCBSMono", m.vCBSMono);
      f.Numero("vIBSMonoReten", m.vIBSMonoReten);
      f.Numero("vCBSMonoReten", m.vCBSMonoReten);
      f.Numero("vIBSMonoRet", m.vIBSMonoRet);
      f.Numero("vCBSMonoRet", m.vCBSMonoRet);
    });
    auto& e = b.gEstornoCred;
    f.Grupo("gEstornoCred", e.vIBSEstCred != 0 || e.vCBSEstCred != 0, [&] {
      f.Numero("vIBSEstCred", e.vIBSEstCred);
      f.Numero("vCBSEstCred", e.vCBSEstCred);
    });
  });
  // Called outside the nested groups, so the key belongs directly to "total", beside ICMSTot and
  // IBSCBSTot.
  f.Numero("vNFTot", t.vNFTot);
}

void Transporte(Form& f, TTransp& t) {
  f.Codigo("modFrete", t.modFrete, ModalidadeFreteToStr, StrToModalidadeFrete);
  auto& c = t.Transporta;
  // Either the document number or the name is enough, so a carrier known only by name still meets
  // the condition.
  f.Grupo("transporta", !c.CNPJCPF.empty() || !c.xNome.empty(), [&] {
    // No key is passed here, unlike the neighbouring calls: one member holds either kind of
    // number, and the key is left to Form.
    f.CNPJCPF(c.CNPJCPF);
    f.Texto("xNome", c.xNome);
    f.Texto("IE", c.IE);
    f.Texto("xEnder", c.xEnder);
    f.Texto("xMun", c.xMun);
    f.Texto("UF", c.UF);
  });
  auto& r = t.retTransp;
  f.Grupo("retTransp", r.vServ != kZero, [&] {
    f.Numero("vServ", r.vServ);
    f.Numero("vBCRet", r.vBCRet);
    f.Numero("pICMSRet", r.pICMSRet);
    f.Numero("vICMSRet", r.vICMSRet);
    f.Texto("CFOP", r.CFOP);
    f.Inteiro("cMunFG", r.cMunFG);
  });
  f.Grupo("veicTransp", !t.veicTransp.placa.empty(), [&] {
    f.Texto("placa", t.veicTransp.placa);
    f.Texto("UF", t.veicTransp.UF);
    f.Texto("RNTC", t.veicTransp.RNTC);
  });
  f.Lista("reboque", t.Reboque, [&](TReboqueCollectionItem& b) {
    f.Texto("placa", b.placa);
    f.Texto("UF", b.UF);
    f.Texto("RNTC", b.RNTC);
  });
  f.Texto("vagao", t.vagao);
  f.Texto("balsa", t.balsa);
  f.Lista("vol", t.Vol, [&](TVolCollectionItem& v) {
    f.Inteiro("qVol", v.qVol);
    f.Texto("esp", v.esp);
    f.Texto("marca", v.marca);
    f.Texto("nVol", v.nVol);
    f.Numero("pesoL", v.pesoL);
    f.Numero("pesoB", v.pesoB);
    // The seal list is nested in the callback for one volume and works on that volume's own
    // Lacres, so two volumes with three and one seals keep them apart.
    f.Lista("lacres", v.Lacres, [&](TLacresCollectionItem& l) { f.Texto("nLacre", l.nLacre); });
  });
}

void Cobranca(Form& f, TNFe& nfe) {
  TFat& fat = nfe.Cobr.Fat;
  // The tests use "greater than", so a negative amount does not count as a value. The result is
  // fixed here, before any group body runs, and both conditions below use it.
  const bool valores = fat.vOrig > kZero || fat.vDesc > kZero || fat.vLiq > kZero;
  // Installments alone also open the group. With two entries in Dup, no nFat and zero amounts, the
  // "cobr" condition is true and the "fat" one false. With vOrig = 150 and no number, both are
  // true.
  f.Grupo("cobr", !fat.nFat.empty() || valores || nfe.Cobr.Dup.Count() > 0, [&] {
    // The invoice is written with its values even when it has no number.
    f.Grupo("fat", !fat.nFat.empty() || valores, [&] {
      f.Texto("nFat", fat.nFat);
      f.Numero("vOrig", fat.vOrig);
      f.Numero("vDesc", fat.vDesc);
      f.Numero("vLiq", fat.vLiq);
    });
    f.Lista("dup", nfe.Cobr.Dup, [&](TDupCollectionItem& d) {
      f.Texto("nDup", d.nDup);
      f.Data("dVenc", d.dVenc);
      f.Numero("vDup", d.vDup);
    });
  });
  TpagCollection& pag = nfe.pag;
  f.Grupo("pag", pag.Count() > 0, [&] {
    // The change belongs to the payment collection itself, not to one of its items, so it is
    // handled once, before the list.
    f.Numero("vTroco", pag.vTroco);
    // When reading, the list is touched only if the key is present; otherwise the collection stays
    // as it was. When writing, the first test already decides and Tem is not called.
    if (!f.Lendo() || f.Tem("detPag"))
      f.Lista("detPag", pag, [&](TpagCollectionItem& p) {
        f.Estrito("indPag", p.indPag, IndPagToStr, StrToIndPag);
        f.Codigo("tPag", p.tPag, FormaPagamentoToStr, StrToFormaPagamento);
        f.Texto("xPag", p.xPag, !p.xPag.empty());
        f.Numero("vPag", p.vPag);
        // A zero date means "not set", so the condition keeps it from being treated as a real
        // payment time.
        f.DataHora("dPag", p.dPag, p.dPag > 0);
        f.Texto("CNPJPag", p.CNPJPag);
        f.Texto("UFPag", p.UFPag);
        // Card details depend on tpIntegra, not on the card fields: a filled cAut does not open
        // the group while tpIntegra is tiNaoInformado.
        f.Grupo("card", p.tpIntegra != tiNaoInformado, [&] {
          f.Codigo("tpIntegra", p.tpIntegra, tpIntegraToStr, StrTotpIntegra);
          f.Texto("CNPJ", p.CNPJ);
          f.Codigo("tBand", p.tBand, BandeiraCartaoToStr, StrToBandeiraCartao);
          f.Texto("cAut", p.cAut);
          f.Texto("CNPJReceb", p.CNPJReceb);
          f.Texto("idTermPag", p.idTermPag);
        });
      });
  });
}

void Fechamento(Form& f, TNFe& nfe) {
  f.Grupo("infIntermed", !nfe.infIntermed.CNPJ.empty(), [&] {
    f.Texto("CNPJ", nfe.infIntermed.CNPJ);
    f.Texto("idCadIntTran", nfe.infIntermed.idCadIntTran);
  });
  TInfAdic& a = nfe.InfAdic;
  f.Grupo("infAdic",
          !a.infAdFisco.empty() || !a.infCpl.empty() || a.obsCont.Count() > 0 || a.obsFisco.Count() > 0 ||
              a.procRef.Count() > 0,
          [&] {
            f.Texto("infAdFisco", a.infAdFisco);
            f.Texto("infCpl", a.infCpl);
            // The generic parameter lets one body serve both observation lists below, whatever
            // their item types, as long as they have xCampo and xTexto.
            auto obs = [&](auto& o) {
              f.Texto("xCampo", o.xCampo);
              f.Texto("xTexto", o.xTexto);
            };
            f.Lista("obsCont", a.obsCont, obs);
            f.Lista("obsFisco", a.obsFisco, obs);
            f.Lista("procRef", a.procRef, [&](TprocRefCollectionItem& p) {
              f.Texto("nProc", p.nProc);
              f.Codigo("indProc", p.indProc, IndicadorProcessoToStr, StrToIndicadorProcesso);
              f.Codigo("tpAto", p.tpAto, tpAtoToStr, StrTotpAto);
            });
          });
  // Export: the older pair and the layout's three places, each when set.
  TExporta& e = nfe.exporta;
  // Either state opens the group, so the two sets can occur alone or together. The last three
  // fields carry their own conditions; the first two have none and are passed even when only
  // UFSaidaPais is set.
  f.Grupo("exporta", !e.UFembarq.empty() || !e.UFSaidaPais.empty(), [&] {
    // The key and the member differ in case (UFEmbarq, UFembarq). The string is the JSON name, so
    // renaming the member must not change it.
    f.Texto("UFEmbarq", e.UFembarq);
    f.Texto("xLocEmbarq", e.xLocEmbarq);
    f.Texto("UFSaidaPais", e.UFSaidaPais, !e.UFSaidaPais.empty());
    f.Texto("xLocExporta", e.xLocExporta, !e.xLocExporta.empty());
    f.Texto("xLocDespacho", e.xLocDespacho, !e.xLocDespacho.empty());
  });
  TCompra& c = nfe.compra;
  f.Grupo("compra", !c.xNEmp.empty() || !c.xPed.empty() || !c.xCont.empty(), [&] {
    f.Texto("xNEmp", c.xNEmp);
    f.Texto("xPed", c.xPed);
    f.Texto("xCont", c.xCont);
  });
  Tcana& cana = nfe.cana;
  // The harvest decides for the whole group: daily supplies and deductions without a safra do not
  // open it.
  f.Grupo("cana", !cana.safra.empty(), [&] {
    f.Texto("safra", cana.safra);
    f.Texto("ref", cana.ref);
    f.Numero("qTotMes", cana.qTotMes);
    f.Numero("qTotAnt", cana.qTotAnt);
    f.Numero("qTotGer", cana.qTotGer);
    f.Numero("vFor", cana.vFor);
    f.Numero("vTotDed", cana.vTotDed);
    f.Numero("vLiqFor", cana.vLiqFor);
    f.Lista("forDia", cana.fordia, [&](TForDiaCollectionItem& d) {
      f.Inteiro("dia", d.dia);
      f.Numero("qtde", d.qtde);
    });
    f.Lista("deduc", cana.deduc, [&](TDeducCollectionItem& d) {
      f.Texto("xDed", d.xDed);
      f.Numero("vDed", d.vDed);
    });
  });
  TinfRespTec& r = nfe.infRespTec;
  f.Grupo("infRespTec", !r.CNPJ.empty(), [&] {
    f.Texto("CNPJ", r.CNPJ);
    f.Texto("xContato", r.xContato);
    f.Texto("email", r.email);
    f.Texto("fone", r.fone);
    f.Inteiro("idCSRT", r.idCSRT);
    f.Texto("hashCSRT", r.hashCSRT);
  });
  Tagropecuario& ag = nfe.agropecuario;
  // Either part opens the group, which is why the guide is tested again inside. Two defensivo
  // items with an empty nGuia make this condition true and the guiaTransito one false.
  f.Grupo("agropecuario", ag.defensivo.Count() > 0 || !ag.guiaTransito.nGuia.empty(), [&] {
    f.Lista("defensivo", ag.defensivo, [&](TdefensivoCollectionItem& d) {
      f.Texto("nReceituario", d.nReceituario);
      f.Texto("CPFRespTec", d.CPFRespTec);
    });
    auto& g = ag.guiaTransito;
    f.Grupo("guiaTransito", !g.nGuia.empty(), [&] {
      f.Texto("UFGuia", g.UFGuia);
      f.Estrito("tpGuia", g.tpGuia, tpGuiaToStr, StrTotpGuia);
      f.Texto("serieGuia", g.serieGuia);
      f.Texto("nGuia", g.nGuia);
    });
  });
}

}  // namespace

// The single entry point of this file. "total" and "transp" pass a constant true, so they do not
// depend on the note's contents, while the last two helpers work at the caller's level and decide
// group by group.
void GruposFechamento(Form& f, TNFe& nfe) {
  f.Grupo("total", true, [&] { Totais(f, nfe.Total); });
  f.Grupo("transp", true, [&] { Transporte(f, nfe.Transp); });
  Cobranca(f, nfe);
  Fechamento(f, nfe);
}

}  // namespace fiscal::nfe::js
