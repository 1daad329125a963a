// INI form: totals, transport, billing, payments and the closing groups.
#include "iniform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::ini {

namespace {

const Currency kZero{};
// Passed to Serie after the section test; it accepts whatever it is given, so no item of a list is
// held back on its account.
auto Sempre = [](const auto&) { return true; };

// Builds the test that tells whether a numbered section really holds an item: the section counts
// when chave is informed in it. The form is captured by reference and the key by copy, so the test
// must not outlive the form; here it lives only for the Serie call it is passed to.
auto DecididoPor(Form& f, K chave) {
  return [&f, chave](const std::string& sec) { return Informado(f.ValorEm(sec, chave)); };
}

// One routine serves both directions: the form either fills the fields from the text or writes
// them to it, so a key added here is read and written alike. Each Secao call sets the section that
// the following calls work on. That matters because keys repeat: vBC stands in both Total and
// ISSQNtot, and vDif in gIBSUFTot, gIBSMunTot and gCBSTot. Moving a line across a Secao call moves
// its value to another section.
void Totais(Form& f, TTotal& t) {
  TICMSTot& i = t.ICMSTot;
  f.Secao("Total");
  f.Decimal(K{"vBC", {"BaseICMS"}}, i.vBC);
  f.Decimal(K{"vICMS", {"ValorICMS"}}, i.vICMS);
  f.Decimal(K{"vICMSDeson"}, i.vICMSDeson);
  f.Decimal(K{"vFCP", {"ValorFCP"}}, i.vFCP);
  f.Decimal(K{"vICMSUFDest"}, i.vICMSUFDest);
  f.Decimal(K{"vICMSUFRemet"}, i.vICMSUFRemet);
  f.Decimal(K{"vFCPUFDest"}, i.vFCPUFDest);
  f.Decimal(K{"vBCST", {"BaseICMSSubstituicao"}}, i.vBCST);
  f.Decimal(K{"vST", {"ValorICMSSubstituicao"}}, i.vST);
  f.Decimal(K{"vFCPST", {"ValorFCPST"}}, i.vFCPST);
  f.Decimal(K{"vFCPSTRet", {"ValorFCPSTRet"}}, i.vFCPSTRet);
  f.Decimal(K{"qBCMono"}, i.qBCMono);
  f.Decimal(K{"vICMSMono"}, i.vICMSMono);
  f.Decimal(K{"qBCMonoReten"}, i.qBCMonoReten);
  f.Decimal(K{"vICMSMonoReten"}, i.vICMSMonoReten);
  f.Decimal(K{"qBCMonoRet"}, i.qBCMonoRet);
  f.Decimal(K{"vICMSMonoRet"}, i.vICMSMonoRet);
  f.Decimal(K{"vProd", {"ValorProduto"}}, i.vProd);
  f.Decimal(K{"vFrete", {"ValorFrete"}}, i.vFrete);
  f.Decimal(K{"vSeg", {"ValorSeguro"}}, i.vSeg);
  f.Decimal(K{"vDesc", {"ValorDesconto"}}, i.vDesc);
  f.Decimal(K{"vII", {"ValorII"}}, i.vII);
  f.Decimal(K{"vIPI", {"ValorIPI"}}, i.vIPI);
  f.Decimal(K{"vIPIDevol", {"ValorIPIDevol"}}, i.vIPIDevol);
  f.Decimal(K{"vPIS", {"ValorPIS"}}, i.vPIS);
  f.Decimal(K{"vCOFINS", {"ValorCOFINS"}}, i.vCOFINS);
  f.Decimal(K{"vOutro", {"ValorOutrasDespesas"}}, i.vOutro);
  f.Decimal(K{"vNF", {"ValorNota"}}, i.vNF);
  f.Decimal(K{"vTotTrib"}, i.vTotTrib);
  f.Decimal(K{"vNFTot"}, t.vNFTot);

  f.Secao("ISTot");
  // The two directions need different tests: reading asks whether the section is in the text,
  // writing whether there is an amount to tell. A section read with vIS=0 is therefore accepted,
  // while a model whose vIS is 0 writes no vIS.
  if (f.Lendo() ? f.Presente("ISTot") : t.ISTot.vIS > 0) f.Decimal(K{"vIS"}, t.ISTot.vIS);

  auto& b = t.IBSCBSTot;
  f.Secao("IBSCBSTot");
  // The subgroups below are nested in this test, so on reading a gIBS or gMono section is looked
  // at only if IBSCBSTot itself is present.
  if (f.Lendo() ? f.Presente("IBSCBSTot") : b.vBCIBSCBS > 0) {
    f.Decimal(K{"vBCIBSCBS"}, b.vBCIBSCBS);
    // Selects the subgroup's section and tells whether to handle it: by presence when reading, by
    // grava when writing. The section is switched even when the answer is false, so a parent's own
    // fields must be handled before sub is called for a child. That is why vIBS, vCredPres and
    // vCredPresCondSus come before gIBSUFTot.
    auto sub = [&](const char* nome, bool grava) {
      f.Secao(nome);
      return f.Lendo() ? f.Presente(nome) : grava;
    };
    auto& g = b.gIBS;
    // The deferred amounts count too: with vIBS at 0 and a gIBSUFTot.vDif of 5 the group is still
    // written, as otherwise the 5 would be lost.
    if (sub("gIBS", g.vIBS > 0 || g.gIBSUFTot.vDif > 0 || g.gIBSMunTot.vDif > 0)) {
      f.Decimal(K{"vIBS"}, g.vIBS);
      f.Decimal(K{"vCredPres"}, g.vCredPres);
      f.Decimal(K{"vCredPresCondSus"}, g.vCredPresCondSus);
      // Passing true means that once gIBS is written this part is written as well, zeros or not;
      // reading still asks for the section itself.
      if (sub("gIBSUFTot", true)) {
        f.Decimal(K{"vDif"}, g.gIBSUFTot.vDif);
        f.Decimal(K{"vDevTrib"}, g.gIBSUFTot.vDevTrib);
        f.Decimal(K{"vIBSUF"}, g.gIBSUFTot.vIBSUF);
      }
      if (sub("gIBSMunTot", true)) {
        f.Decimal(K{"vDif"}, g.gIBSMunTot.vDif);
        f.Decimal(K{"vDevTrib"}, g.gIBSMunTot.vDevTrib);
        f.Decimal(K{"vIBSMun"}, g.gIBSMunTot.vIBSMun);
      }
    }
    auto& c = b.gCBS;
    // The section is called gCBSTot although the model's member is gCBS. Section names belong to
    // the text format, so renaming a member must not change them.
    if (sub("gCBSTot", c.vCBS > 0 || c.vDif > 0)) {
      f.Decimal(K{"vDif"}, c.vDif);
      f.Decimal(K{"vDevTrib"}, c.vDevTrib);
      f.Decimal(K{"vCBS"}, c.vCBS);
      f.Decimal(K{"vCredPres"}, c.vCredPres);
      f.Decimal(K{"vCredPresCondSus"}, c.vCredPresCondSus);
    }
    auto& m = b.gMono;
    // One positive amount among the six is enough to write the whole group, so a document with
    // only retained amounts keeps them.
    if (sub("gMono", m.vIBSMono > 0 || m.vCBSMono > 0 || m.vIBSMonoReten > 0 || m.vCBSMonoReten > 0 ||
                         m.vIBSMonoRet > 0 || m.vCBSMonoRet > 0)) {
      f.Decimal(K{"vIBSMono"}, m.vIBSMono);
      f.Decimal(K{"vCBSMono"}, m.vCBSMono);
      f.Decimal(K{"vIBSMonoReten"}, m.vIBSMonoReten);
      f.Decimal(K{"vCBSMonoReten"}, m.vCBSMonoReten);
      f.Decimal(K{"vIBSMonoRet"}, m.vIBSMonoRet);
      f.Decimal(K{"vCBSMonoRet"}, m.vCBSMonoRet);
    }
    auto& e = b.gEstornoCred;
    if (sub("gEstornoCredTot", e.vIBSEstCred > 0 || e.vCBSEstCred > 0)) {
      f.Decimal(K{"vIBSEstCred"}, e.vIBSEstCred);
      f.Decimal(K{"vCBSEstCred"}, e.vCBSEstCred);
    }
  }

  TISSQNtot& s = t.ISSQNtot;
  f.Secao("ISSQNtot");
  f.Decimal(K{"vServ", {"ValorServicos"}}, s.vServ);
  f.Decimal(K{"vBC", {"ValorBaseISS"}}, s.vBC);
  f.Decimal(K{"vISS", {"ValorISSQN"}}, s.vISS);
  f.Decimal(K{"vPIS", {"ValorPISISS"}}, s.vPIS);
  f.Decimal(K{"vCOFINS", {"ValorCONFINSISS"}}, s.vCOFINS);
  f.Data(K{"dCompet"}, s.dCompet, true);
  f.Decimal(K{"vDeducao"}, s.vDeducao);
  f.Decimal(K{"vOutro"}, s.vOutro);
  f.Decimal(K{"vDescIncond"}, s.vDescIncond);
  f.Decimal(K{"vDescCond"}, s.vDescCond);
  f.Decimal(K{"vISSRet"}, s.vISSRet);
  f.Codigo(K{"cRegTrib"}, s.cRegTrib, RegTribISSQNToStr, StrToRegTribISSQN, "0");

  TretTrib& r = t.retTrib;
  f.Secao("retTrib");
  f.Decimal(K{"vRetPIS"}, r.vRetPIS);
  f.Decimal(K{"vRetCOFINS"}, r.vRetCOFINS);
  f.Decimal(K{"vRetCSLL"}, r.vRetCSLL);
  f.Decimal(K{"vBCIRRF"}, r.vBCIRRF);
  f.Decimal(K{"vIRRF"}, r.vIRRF);
  f.Decimal(K{"vBCRetPrev"}, r.vBCRetPrev);
  f.Decimal(K{"vRetPrev"}, r.vRetPrev);
}

void Transporte(Form& f, TTransp& t) {
  // In a text being read the section may carry either name; writing uses Transportador.
  f.Secao(f.Escolher("Transportador", "transp"), "Transportador");
  // Codigo is given both conversions because the same call turns the code into text when writing
  // and the text into a code when reading.
  f.Codigo(K{"modFrete", {"FretePorConta"}}, t.modFrete, ModalidadeFreteToStr, StrToModalidadeFrete, "0");
  f.Texto(K{"CNPJCPF"}, t.Transporta.CNPJCPF);
  f.Texto(K{"xNome", {"NomeRazao"}}, t.Transporta.xNome);
  f.Texto(K{"IE"}, t.Transporta.IE);
  f.Texto(K{"xEnder", {"Endereco"}}, t.Transporta.xEnder);
  f.Texto(K{"xMun", {"Cidade"}}, t.Transporta.xMun);
  f.Texto(K{"UF"}, t.Transporta.UF);
  // The carrier, the withheld tax and the vehicle are three objects of the model but share this
  // one section.
  f.Decimal(K{"vServ", {"ValorServico"}}, t.retTransp.vServ);
  f.Decimal(K{"vBCRet", {"ValorBase"}}, t.retTransp.vBCRet);
  f.Decimal(K{"pICMSRet", {"Aliquota"}}, t.retTransp.pICMSRet);
  f.Decimal(K{"vICMSRet", {"Valor"}}, t.retTransp.vICMSRet);
  f.Texto(K{"CFOP"}, t.retTransp.CFOP);
  f.Inteiro(K{"cMunFG", {"CidadeCod"}}, t.retTransp.cMunFG);
  f.Texto(K{"Placa"}, t.veicTransp.placa);
  // The vehicle's UF needs a key of its own, since the carrier's UF already uses that key in the
  // same section.
  f.Texto(K{"UFPlaca"}, t.veicTransp.UF);
  f.Texto(K{"RNTC"}, t.veicTransp.RNTC);
  f.Texto(K{"vagao"}, t.vagao);
  f.Texto(K{"balsa"}, t.balsa);

  // Makes a function that names the n-th section. It keeps only the pointer to base, which is fine
  // for the string literals passed here; a temporary string's buffer would be gone by the time the
  // function is called.
  auto nome = [](const char* base) { return [base](int n) { return base + Num(n); }; };
  Serie(f, t.Reboque, nome("Reboque"), nome("Reboque"), DecididoPor(f, K{"placa"}), Sempre,
        [&](TReboqueCollectionItem& r, int) {
          f.Texto(K{"placa"}, r.placa);
          f.Texto(K{"UF"}, r.UF);
          f.Texto(K{"RNTC"}, r.RNTC);
        });
  // A volume has no single key that must be there, so its section counts when one of the six keys
  // has text: a section with nothing but PesoBruto is still a volume. A new volume field that can
  // stand alone has to be added to this list as well as to the body below.
  Serie(f, t.Vol, [&](int n) { return f.Escolher("Volume" + Num(n), "vol" + Num(n)); }, nome("Volume"),
        [&](const std::string& sec) {
          for (K k : {K{"qVol", {"Quantidade"}}, K{"esp", {"Especie"}}, K{"Marca"}, K{"nVol", {"Numeracao"}},
                      K{"pesoL", {"PesoLiquido"}}, K{"pesoB", {"PesoBruto"}}})
            if (!f.TextoEm(sec, k).empty()) return true;
          return false;
        },
        Sempre, [&](TVolCollectionItem& v, int n) {
          f.Inteiro(K{"qVol", {"Quantidade"}}, v.qVol);
          f.Texto(K{"esp", {"Especie"}}, v.esp);
          f.Texto(K{"Marca", {}, "marca"}, v.marca);
          f.Texto(K{"nVol", {"Numeracao"}}, v.nVol);
          f.Decimal(K{"pesoL", {"PesoLiquido"}}, v.pesoL);
          f.Decimal(K{"pesoB", {"PesoBruto"}}, v.pesoB);
          // Seal sections carry two numbers, the volume's and then the seal's, which ties each
          // seal to its volume. The text is held in a local because the name functions below
          // capture it by reference.
          const std::string vvv = Num(n);
          // Runs inside the volume's body and selects sections of its own, so the volume's own
          // fields must all be handled before it.
          Serie(f, v.Lacres, [&](int m) { return f.Escolher("lacres" + vvv + Num(m), "Lacre" + vvv + Num(m)); },
                [&](int m) { return "Lacre" + vvv + Num(m); }, DecididoPor(f, K{"nLacre"}), Sempre,
                [&](TLacresCollectionItem& l, int) { f.Texto(K{"nLacre"}, l.nLacre); });
        });
}

void Cobranca(Form& f, TNFe& nfe) {
  TFat& fat = nfe.Cobr.Fat;
  f.Secao(f.Escolher("Fatura", "fat"), "Fatura");
  f.Texto(K{"nFat", {"Numero"}}, fat.nFat);
  f.Decimal(K{"vOrig", {"ValorOriginal"}}, fat.vOrig);
  f.Decimal(K{"vDesc", {"ValorDesconto"}}, fat.vDesc);
  f.Decimal(K{"vLiq", {"ValorLiquido"}}, fat.vLiq);
  // The instalment's number decides whether the section counts; a due date or a value without it
  // does not make an instalment.
  Serie(f, nfe.Cobr.Dup, [&](int n) { return f.Escolher("Duplicata" + Num(n), "dup" + Num(n)); },
        [](int n) { return "Duplicata" + Num(n); }, DecididoPor(f, K{"nDup", {"Numero"}}), Sempre,
        [&](TDupCollectionItem& d, int) {
          f.Texto(K{"nDup", {"Numero"}}, d.nDup);
          f.Data(K{"dVenc", {"DataVencimento"}}, d.dVenc);
          f.Decimal(K{"vDup", {"Valor"}}, d.vDup);
        });

  TpagCollection& pag = nfe.pag;
  // Needed only when writing, to recognise the last payment. While reading, the list is still
  // being filled and this count is not used.
  const int ultimo = pag.Count();
  Serie(f, pag, [](int n) { return "pag" + Num(n); }, [](int n) { return "pag" + Num(n); },
        DecididoPor(f, K{"tpag"}), Sempre, [&](TpagCollectionItem& p, int n) {
          f.Codigo(K{"tPag"}, p.tPag, FormaPagamentoToStr, StrToFormaPagamento, "");
          f.Texto(K{"xPag"}, p.xPag);
          f.Decimal(K{"vPag"}, p.vPag);
          f.Data(K{"dPag"}, p.dPag);
          f.Texto(K{"CNPJPag"}, p.CNPJPag);
          f.Texto(K{"UFPag"}, p.UFPag);
          // Unlike the codes around it, indPag is strict: a text that is no known code raises and
          // so stops the whole reading.
          f.Estrito(K{"indPag"}, p.indPag, IndPagToStr, StrToIndPag, "");
          f.Codigo(K{"tpIntegra"}, p.tpIntegra, tpIntegraToStr, StrTotpIntegra, "");
          f.Texto(K{"CNPJ"}, p.CNPJ);
          f.Codigo(K{"tBand"}, p.tBand, BandeiraCartaoToStr, StrToBandeiraCartao, "");
          f.Texto(K{"cAut"}, p.cAut);
          f.Texto(K{"CNPJReceb"}, p.CNPJReceb);
          f.Texto(K{"idTermPag"}, p.idTermPag);
          // One change for the whole group: in the last payment's section.
          if (f.Lendo()) {
            // Read into a local so that a payment without change does not wipe out what an earlier
            // one gave. With vTroco=5 in the first section and none in the second, the result
            // stays 5; with 5 and then 2, the later 2 wins.
            Currency troco;
            f.Decimal(K{"vTroco"}, troco);
            if (troco > kZero) pag.vTroco = troco;
          } else if (n == ultimo) {
            // With three payments the change goes out once, at n == 3. With no payment at all
            // there is no section to hold it and it is not written.
            f.Decimal(K{"vTroco"}, pag.vTroco);
          }
        });
}

void Adicionais(Form& f, TNFe& nfe) {
  f.Secao("infIntermed");
  f.Texto(K{"CNPJ"}, nfe.infIntermed.CNPJ);
  f.Texto(K{"idCadIntTran"}, nfe.infIntermed.idCadIntTran);

  TInfAdic& a = nfe.InfAdic;
  f.Secao(f.Escolher("DadosAdicionais", "infAdic"), "DadosAdicionais");
  f.Texto(K{"infAdFisco", {"Fisco"}}, a.infAdFisco);
  f.Texto(K{"infCpl", {"Complemento"}}, a.infCpl);
  // Shared by the two lists of notes; the parameter is generic because their item types differ
  // while both have xCampo and xTexto.
  auto obs = [&](auto& o, int) {
    f.Texto(K{"xCampo", {"Campo"}}, o.xCampo);
    f.Texto(K{"xTexto", {"Texto"}}, o.xTexto);
  };
  Serie(f, a.obsCont, [&](int n) { return f.Escolher("obsCont" + Num(n), "InfAdic" + Num(n)); },
        [](int n) { return "InfAdic" + Num(n); }, DecididoPor(f, K{"xCampo", {"Campo"}}), Sempre, obs);
  Serie(f, a.obsFisco, [](int n) { return "obsFisco" + Num(n); }, [](int n) { return "ObsFisco" + Num(n); },
        DecididoPor(f, K{"xCampo", {"Campo"}}), Sempre, obs);
  Serie(f, a.procRef, [](int n) { return "procRef" + Num(n); }, [](int n) { return "procRef" + Num(n); },
        DecididoPor(f, K{"nProc"}), Sempre, [&](TprocRefCollectionItem& p, int) {
          f.Texto(K{"nProc"}, p.nProc);
          f.Codigo(K{"indProc"}, p.indProc, IndicadorProcessoToStr, StrToIndicadorProcesso, "0");
          f.Codigo(K{"tpAto"}, p.tpAto, tpAtoToStr, StrTotpAto, "");
        });

  // Export and purchase: read and written when any of their places or numbers is set.
  TExporta& e = nfe.exporta;
  f.Secao("exporta", "Exporta");
  // UFembarq and UFSaidaPais decide for the whole group; xLocEmbarq, xLocExporta or xLocDespacho
  // alone does not bring it in. TextoEm is given the section by name, so the test does not depend
  // on the section selected.
  if (f.Lendo() ? !f.TextoEm("exporta", K{"UFembarq"}).empty() || !f.TextoEm("exporta", K{"UFSaidaPais"}).empty()
                : !e.UFembarq.empty() || !e.UFSaidaPais.empty()) {
    f.Texto(K{"UFembarq"}, e.UFembarq);
    f.Texto(K{"xLocEmbarq"}, e.xLocEmbarq);
    f.Texto(K{"UFSaidaPais"}, e.UFSaidaPais);
    f.Texto(K{"xLocExporta"}, e.xLocExporta);
    f.Texto(K{"xLocDespacho"}, e.xLocDespacho);
  }
  TCompra& c = nfe.compra;
  f.Secao("compra", "Compra");
  if (f.Lendo() ? !f.TextoEm("compra", K{"xNEmp"}).empty() || !f.TextoEm("compra", K{"xPed"}).empty() ||
                      !f.TextoEm("compra", K{"xCont"}).empty()
                : !c.xNEmp.empty() || !c.xPed.empty() || !c.xCont.empty()) {
    f.Texto(K{"xNEmp"}, c.xNEmp);
    f.Texto(K{"xPed"}, c.xPed);
    f.Texto(K{"xCont"}, c.xCont);
  }

  Tcana& cana = nfe.cana;
  f.Secao("cana");
  f.Texto(K{"safra"}, cana.safra);
  f.Texto(K{"ref"}, cana.ref);
  f.Decimal(K{"qTotMes"}, cana.qTotMes);
  f.Decimal(K{"qTotAnt"}, cana.qTotAnt);
  f.Decimal(K{"qTotGer"}, cana.qTotGer);
  f.Decimal(K{"vFor"}, cana.vFor);
  f.Decimal(K{"vTotDed"}, cana.vTotDed);
  f.Decimal(K{"vLiqFor"}, cana.vLiqFor);
  Serie(f, cana.fordia, [](int n) { return "forDia" + Num(n); }, [](int n) { return "forDia" + Num(n); },
        DecididoPor(f, K{"dia"}), Sempre, [&](TForDiaCollectionItem& d, int) {
          // The day must be a valid integer, and a bad one raises.
          f.InteiroEstrito(K{"dia"}, d.dia);
          f.Decimal(K{"qtde"}, d.qtde);
        });
  Serie(f, cana.deduc, [](int n) { return "deduc" + Num(n); }, [](int n) { return "deduc" + Num(n); },
        DecididoPor(f, K{"xDed"}), Sempre, [&](TDeducCollectionItem& d, int) {
          f.Texto(K{"xDed"}, d.xDed);
          f.Decimal(K{"vDed"}, d.vDed);
        });

  f.Secao("infNFeSupl");
  // The section test applies to reading only. When the section is absent the fields are left as
  // they are, and when writing both are handed to the form unconditionally.
  if (!f.Lendo() || f.Presente("infNFeSupl")) {
    f.Texto(K{"qrCode"}, nfe.infNFeSupl.qrCode);
    f.Texto(K{"urlChave"}, nfe.infNFeSupl.urlChave);
  }
  TinfRespTec& rt = nfe.infRespTec;
  f.Secao("infRespTec");
  if (!f.Lendo() || f.Presente("infRespTec")) {
    f.Texto(K{"CNPJ"}, rt.CNPJ);
    f.Texto(K{"xContato"}, rt.xContato);
    f.Texto(K{"email"}, rt.email);
    f.Texto(K{"fone"}, rt.fone);
    // The CSRT identifier and hash, so that a document read back signs the same.
    f.Inteiro(K{"idCSRT", {}, nullptr, rt.idCSRT != 0}, rt.idCSRT);
    f.Texto(K{"hashCSRT", {}, nullptr, !rt.hashCSRT.empty()}, rt.hashCSRT);
  }
  // Both name functions pass the same 2 to Num. They have to agree, or a document written here
  // would not be found again under the same section names.
  Serie(f, nfe.agropecuario.defensivo, [](int n) { return "defensivo" + Num(n, 2); },
        [](int n) { return "defensivo" + Num(n, 2); }, DecididoPor(f, K{"nReceituario"}), Sempre,
        [&](TdefensivoCollectionItem& d, int) {
          f.Texto(K{"nReceituario"}, d.nReceituario);
          f.Texto(K{"CPFRespTec"}, d.CPFRespTec);
        });
  TguiaTransito& g = nfe.agropecuario.guiaTransito;
  f.Secao("guiaTransito");
  // A guide without a type counts as no guide when writing, even if its number or series is
  // filled.
  if (f.Lendo() ? f.Presente("guiaTransito") : g.tpGuia != tpgNenhum) {
    f.Texto(K{"UFGuia"}, g.UFGuia);
    f.Estrito(K{"tpGuia"}, g.tpGuia, tpGuiaToStr, StrTotpGuia, "");
    f.Texto(K{"serieGuia"}, g.serieGuia);
    f.Texto(K{"nGuia"}, g.nGuia, "0");
  }

  // The protocol held with the document; read back so that it is kept.
  TProcNFe& p = nfe.procNFe;
  f.Secao("procNFe");
  // When writing, the protocol number stands for the whole group: without nProt neither the status
  // nor the reason is written. When reading, the section's presence is enough.
  if (f.Lendo() ? f.Presente("procNFe") : !p.nProt.empty()) {
    f.Codigo(K{"tpAmb"}, p.tpAmb, TipoAmbienteToStr, StrToTipoAmbiente, "");
    f.Texto(K{"verAplic"}, p.verAplic);
    f.Texto(K{"chNFe"}, p.chNFe);
    f.DataHora(K{"dhRecbto"}, p.dhRecbto);
    f.Texto(K{"nProt"}, p.nProt);
    f.Texto(K{"digVal"}, p.digVal);
    f.Inteiro(K{"cStat"}, p.cStat);
    f.Texto(K{"xMotivo"}, p.xMotivo);
  }
}

}  // namespace

void SecoesTotais(Form& f, TNFe& nfe) { Totais(f, nfe.Total); }

// Runs the closing groups one after the other. Each routine selects its own sections, so none
// relies on the section the one before it left selected.
void SecoesFechamento(Form& f, TNFe& nfe) {
  SecoesAutXML(f, nfe);
  Transporte(f, nfe.Transp);
  Cobranca(f, nfe);
  Adicionais(f, nfe);
}

}  // namespace fiscal::nfe::ini
