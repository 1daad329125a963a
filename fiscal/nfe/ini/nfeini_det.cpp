// INI form: the sections of one item (product and its detail groups).
#include "iniform.h"

#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe::ini {

namespace {

auto Sempre = [](const auto&) { return true; };

// Reading of a series decided by one key ("FIM" a value or not).
auto DecididoPor(Form& f, K chave, bool fimEValor = false) {
  return [&f, chave, fimEValor](const std::string& sec) { return Informado(f.ValorEm(sec, chave), fimEValor); };
}

void Produto(Form& f, TDetCollectionItem& det, int n) {
  TProd& p = det.Prod;
  if (f.Lendo())
    p.nItem = n;
  else
    f.Gravar(K{"nItem"}, std::to_string(n));
  f.Texto(K{"cProd", {"Codigo"}}, p.cProd);
  f.TextoSeHouver(K{"cEAN", {"EAN"}}, p.cEAN);
  f.Texto(K{"cBarra"}, p.cBarra);
  f.Texto(K{"xProd", {"Descricao"}}, p.xProd);
  f.Texto(K{"NCM"}, p.NCM);
  f.Texto(K{"CEST"}, p.CEST);
  f.Codigo(K{"indEscala"}, p.indEscala, IndEscalaToStr, StrToIndEscala, "");
  f.Texto(K{"CNPJFab"}, p.CNPJFab);
  f.Texto(K{"cBenef"}, p.cBenef);
  f.Estrito(K{"tpCredPresIBSZFM"}, p.tpCredPresIBSZFM, TpCredPresIBSZFMToStr, StrToTpCredPresIBSZFM, "");
  f.Texto(K{"EXTIPI"}, p.EXTIPI);
  f.Texto(K{"CFOP"}, p.CFOP);
  f.Texto(K{"uCom", {"Unidade"}}, p.uCom);
  f.Decimal(K{"qCom", {"Quantidade"}}, p.qCom);
  f.Decimal(K{"vUnCom", {"ValorUnitario"}}, p.vUnCom);
  f.Decimal(K{"vProd", {"ValorTotal"}}, p.vProd);
  f.TextoSeHouver(K{"cEANTrib"}, p.cEANTrib);
  f.Texto(K{"cBarraTrib"}, p.cBarraTrib);
  f.Texto(K{"uTrib"}, p.uTrib, p.uCom);
  f.Decimal(K{"qTrib"}, p.qTrib, p.qCom.ToDouble());
  f.Decimal(K{"vUnTrib"}, p.vUnTrib, p.vUnCom);
  f.Decimal(K{"vFrete"}, p.vFrete);
  f.Decimal(K{"vSeg"}, p.vSeg);
  f.Decimal(K{"vDesc", {"ValorDesconto"}}, p.vDesc);
  f.Decimal(K{"vOutro"}, p.vOutro);
  f.Codigo(K{"indTot", {}, "IndTot"}, p.IndTot, IndicadorTotalToStr, StrToIndicadorTotal, "1");
  f.Texto(K{"xPed"}, p.xPed);
  f.Texto(K{"nItemPed"}, p.nItemPed);
  f.Texto(K{"nFCI"}, p.nFCI);
  f.Texto(K{"nRECOPI"}, p.nRECOPI);
  f.Codigo(K{"indBemMovelUsado"}, p.indBemMovelUsado, IndicadorExToStr, StrToIndicadorEx, "");
  f.Texto(K{"infAdProd"}, det.infAdProd);
  f.Decimal(K{"pDevol"}, det.pDevol);
  f.Decimal(K{"vIPIDevol"}, det.vIPIDevol);
  f.Decimal(K{"vTotTrib"}, det.Imposto.vTotTrib);
  f.Decimal(K{"vItem"}, det.vItem);
}

void Declaracoes(Form& f, TProd& p, const std::string& iii) {
  // Entries without a number are left out; the others keep consecutive numbers.
  Serie(f, p.DI, [&](int n) { return "DI" + iii + Num(n); }, [&](int n) { return "DI" + iii + Num(n); },
        DecididoPor(f, K{"NumeroDI", {"nDi"}}, true), [](const auto& d) { return !d.nDi.empty(); },
        [&](TDICollectionItem& d, int n) {
          f.Texto(K{"NumeroDI", {"nDi"}, "nDi"}, d.nDi);
          f.Data(K{"dDi", {"DataRegistroDI"}}, d.dDi);
          f.Texto(K{"xLocDesemb", {"LocalDesembaraco"}}, d.xLocDesemb);
          f.Texto(K{"UFDesemb", {"UFDesembaraco"}}, d.UFDesemb);
          f.Data(K{"dDesemb", {"DataDesembaraco"}}, d.dDesemb);
          f.Texto(K{"cExportador", {"CodigoExportador"}}, d.cExportador);
          f.Codigo(K{"tpViaTransp"}, d.tpViaTransp, TipoViaTranspToStr, StrToTipoViaTransp, "");
          f.Decimal(K{"vAFRMM", {}, nullptr, d.tpViaTransp == tvMaritima}, d.vAFRMM);
          f.Codigo(K{"tpIntermedio"}, d.tpIntermedio, TipoIntermedioToStr, StrToTipoIntermedio, "");
          const bool terceiro = d.tpIntermedio != tiContaPropria;
          f.Texto(K{"CNPJ", {}, nullptr, terceiro}, d.CNPJ);
          f.Texto(K{"UFTerceiro", {}, nullptr, terceiro}, d.UFTerceiro);
          const std::string ddd = iii + Num(n);
          Serie(f, d.adi, [&](int a) { return f.Escolher("LADI" + ddd + Num(a), "adi" + ddd + Num(a)); },
                [&](int a) { return "LADI" + ddd + Num(a); }, DecididoPor(f, K{"nAdicao", {"NumeroAdicao"}}),
                Sempre, [&](TAdiCollectionItem& a, int m) {
                  f.InteiroEstrito(K{"nAdicao", {"NumeroAdicao"}}, a.nAdicao);
                  f.Inteiro(K{"nSeqAdi"}, a.nSeqAdi, m);
                  f.Texto(K{"cFabricante", {"CodigoFabricante"}}, a.cFabricante);
                  f.Decimal(K{"vDescDI", {"DescontoADI"}}, a.vDescDI);
                  f.Texto(K{"nDraw"}, a.nDraw);
                });
          if (f.Lendo()) f.Secao("DI" + iii + Num(n));
        });
}

void Veiculo(Form& f, TveicProd& v, const std::string& nnn) {
  const std::string sec = f.Lendo() ? f.Escolher("Veiculo" + nnn, "veicProd" + nnn) : "Veiculo" + nnn;
  if (f.Lendo() ? !Informado(f.ValorEm(sec, K{"Chassi"})) : v.chassi.empty()) return;
  f.Secao(sec);
  f.Codigo(K{"tpOP"}, v.tpOP, TipoOperacaoToStr, StrToTipoOperacao, "0");
  f.Texto(K{"Chassi"}, v.chassi);
  f.Texto(K{"cCor"}, v.cCor);
  f.Texto(K{"xCor"}, v.xCor);
  f.Texto(K{"pot"}, v.pot);
  f.Texto(K{"Cilin", {"CM3"}}, v.Cilin);
  f.Texto(K{"pesoL"}, v.pesoL);
  f.Texto(K{"pesoB"}, v.pesoB);
  f.Texto(K{"nSerie"}, v.nSerie);
  f.Texto(K{"tpComb"}, v.tpComb);
  f.Texto(K{"nMotor"}, v.nMotor);
  f.Texto(K{"CMT", {"CMKG"}}, v.CMT);
  f.Texto(K{"dist"}, v.dist);
  f.Inteiro(K{"anoMod"}, v.anoMod);
  f.Inteiro(K{"anoFab"}, v.anoFab);
  f.Texto(K{"tpPint"}, v.tpPint);
  f.Inteiro(K{"tpVeic"}, v.tpVeic);
  f.Inteiro(K{"espVeic"}, v.espVeic);
  f.Texto(K{"VIN"}, v.VIN);
  f.Codigo(K{"condVeic"}, v.condVeic, CondicaoVeiculoToStr, StrToCondicaoVeiculo, "1");
  f.Texto(K{"cMod"}, v.cMod);
  f.Texto(K{"cCorDENATRAN"}, v.cCorDENATRAN);
  f.Inteiro(K{"lota"}, v.lota);
  f.Inteiro(K{"tpRest"}, v.tpRest);
}

void Combustivel(Form& f, TComb& c, const std::string& nnn) {
  if (f.Lendo()) {
    const std::string sec = f.Escolher("Combustivel" + nnn, "comb" + nnn);
    if (!Informado(f.ValorEm(sec, K{"cProdANP"}))) return;
    f.Secao(sec);
  } else {
    f.Secao("Combustivel" + nnn);
  }
  const bool grava = c.cProdANP > 0;
  f.Inteiro(K{"cProdANP", {}, nullptr, grava}, c.cProdANP);
  f.Decimal(K{"pMixGN", {}, nullptr, grava}, c.pMixGN);
  f.Texto(K{"descANP", {}, nullptr, grava}, c.descANP);
  f.Decimal(K{"pGLP", {}, nullptr, grava}, c.pGLP);
  f.Decimal(K{"pGNn", {}, nullptr, grava}, c.pGNn);
  f.Decimal(K{"pGNi", {}, nullptr, grava}, c.pGNi);
  f.Decimal(K{"vPart", {}, nullptr, grava}, c.vPart);
  f.Texto(K{"CODIF", {}, nullptr, grava}, c.CODIF);
  f.Decimal(K{"qTemp", {}, nullptr, grava}, c.qTemp);
  f.Texto(K{"UFCons", {}, nullptr, grava}, c.UFcons);
  f.Decimal(K{"pBio", {}, nullptr, grava}, c.pBio);

  Serie(f, c.origComb, [&](int n) { return "origComb" + nnn + Num(n, 2); },
        [&](int n) { return "origComb" + nnn + Num(n, 2); }, DecididoPor(f, K{"cUFOrig"}), Sempre,
        [&](TorigCombCollectionItem& o, int) {
          f.Codigo(K{"indImport"}, o.indImport, indImportToStr, StrToindImport, "0");
          f.Inteiro(K{"cUFOrig"}, o.cUFOrig);
          f.Decimal(K{"pOrig"}, o.pOrig);
        });

  f.Secao("CIDE" + nnn);
  f.Decimal(K{"qBCprod"}, c.CIDE.qBCProd);
  f.Decimal(K{"vAliqProd"}, c.CIDE.vAliqProd);
  f.Decimal(K{"vCIDE"}, c.CIDE.vCIDE);

  f.Secao("encerrante" + nnn);
  f.Inteiro(K{"nBico"}, c.encerrante.nBico);
  f.Inteiro(K{"nBomba"}, c.encerrante.nBomba);
  f.Inteiro(K{"nTanque"}, c.encerrante.nTanque);
  f.Decimal(K{"vEncIni"}, c.encerrante.vEncIni);
  f.Decimal(K{"vEncFin"}, c.encerrante.vEncFin);

  f.Secao("ICMSComb" + nnn);
  f.Decimal(K{"vBCICMS"}, c.ICMS.vBCICMS);
  f.Decimal(K{"vICMS"}, c.ICMS.vICMS);
  f.Decimal(K{"vBCICMSST"}, c.ICMS.vBCICMSST);
  f.Decimal(K{"vICMSST"}, c.ICMS.vICMSST);

  f.Secao("ICMSInter" + nnn);
  if (f.Lendo() ? Informado(f.Valor(K{"vBCICMSSTDest"})) : c.ICMSInter.vBCICMSSTDest > Currency()) {
    f.Decimal(K{"vBCICMSSTDest"}, c.ICMSInter.vBCICMSSTDest);
    f.Decimal(K{"vICMSSTDest"}, c.ICMSInter.vICMSSTDest);
  }
  f.Secao("ICMSCons" + nnn);
  if (f.Lendo() ? Informado(f.Valor(K{"vBCICMSSTCons"})) : c.ICMSCons.vBCICMSSTCons > Currency()) {
    f.Decimal(K{"vBCICMSSTCons"}, c.ICMSCons.vBCICMSSTCons);
    f.Decimal(K{"vICMSSTCons"}, c.ICMSCons.vICMSSTCons);
    f.Texto(K{"UFCons"}, c.ICMSCons.UFcons);
  }
}

}  // namespace

void SecoesItem(Form& f, TNFe& nfe, TDetCollectionItem& det, int n) {
  TProd& p = det.Prod;
  const std::string iii = Num(n);
  Produto(f, det, n);

  // NVE, batches and declarations: an empty entry is left out, the rest written.
  Serie(f, p.NVE, [&](int m) { return "NVE" + iii + Num(m); }, [&](int m) { return "NVE" + iii + Num(m); },
        DecididoPor(f, K{"NVE"}, true), [](const auto& e) { return !e.NVE.empty(); },
        [&](TNVECollectionItem& e, int) { f.Texto(K{"NVE"}, e.NVE); });
  Serie(f, p.rastro, [&](int m) { return "rastro" + iii + Num(m); }, [&](int m) { return "Rastro" + iii + Num(m); },
        DecididoPor(f, K{"nLote"}, true), [](const auto& r) { return !r.nLote.empty(); },
        [&](TRastroCollectionItem& r, int) {
          f.Texto(K{"nLote"}, r.nLote);
          f.Decimal(K{"qLote"}, r.qLote);
          f.Data(K{"dFab"}, r.dFab, true);
          f.Data(K{"dVal"}, r.dVal, true);
          f.Texto(K{"cAgreg"}, r.cAgreg);
        });
  Declaracoes(f, p, iii);
  // An export detail is written when any of the keys that make it read is set.
  Serie(f, p.detExport, [&](int m) { return "detExport" + iii + Num(m); },
        [&](int m) { return "detExport" + iii + Num(m); },
        [&](const std::string& sec) {
          return Informado(f.ValorEm(sec, K{"nRE"})) || Informado(f.ValorEm(sec, K{"chNFe"})) ||
                 Informado(f.ValorEm(sec, K{"nDraw"}));
        },
        [](const auto& e) { return !e.nDraw.empty() || !e.nRE.empty() || !e.chNFe.empty(); },
        [&](TdetExportCollectionItem& e, int) {
          f.Texto(K{"nDraw"}, e.nDraw);
          f.Texto(K{"nRE", {}, "nRe"}, e.nRE);
          f.Texto(K{"chNFe"}, e.chNFe);
          f.Decimal(K{"qExport"}, e.qExport);
        });

  f.Secao("impostoDevol" + iii);
  if (f.Lendo() ? Informado(f.Valor(K{"pDevol"})) : det.pDevol > Currency()) {
    f.Decimal(K{"pDevol"}, det.pDevol);
    f.Decimal(K{"vIPIDevol"}, det.vIPIDevol);
  }
  Veiculo(f, p.veicProd, iii);

  // Medicines: layouts below 4.00 carry no ANVISA code, so their batch decides too.
  const bool v4 = nfe.infNFe.Versao >= 4 || nfe.infNFe.Versao == 0;
  Serie(f, p.med, [&](int m) { return f.Escolher("Medicamento" + iii + Num(m), "med" + iii + Num(m)); },
        [&](int m) { return "Medicamento" + iii + Num(m); },
        [&](const std::string& sec) {
          return Informado(f.ValorEm(sec, K{"cProdANVISA"})) || Informado(f.ValorEm(sec, K{"nLote"}));
        },
        Sempre, [&](TMedCollectionItem& m, int) {
          f.Texto(K{"cProdANVISA", {}, nullptr, f.Lendo() || v4}, m.cProdANVISA);
          f.Texto(K{"xMotivoIsencao", {}, nullptr, f.Lendo() || v4}, m.xMotivoIsencao);
          f.Texto(K{"nLote", {}, nullptr, f.Lendo() || !v4}, m.nLote);
          f.Decimal(K{"qLote", {}, nullptr, f.Lendo() || !v4}, m.qLote);
          f.Data(K{"dFab", {}, nullptr, f.Lendo() || !v4}, m.dFab);
          f.Data(K{"dVal", {}, nullptr, f.Lendo() || !v4}, m.dVal);
          f.Decimal(K{"vPMC"}, m.vPMC);
        });
  Serie(f, p.arma, [&](int m) { return "Arma" + iii + Num(m); }, [&](int m) { return "Arma" + iii + Num(m); },
        DecididoPor(f, K{"nSerie"}), Sempre, [&](TArmaCollectionItem& a, int) {
          f.Codigo(K{"tpArma"}, a.tpArma, TipoArmaToStr, StrToTipoArma, "0");
          f.Texto(K{"nSerie"}, a.nSerie);
          f.Texto(K{"nCano"}, a.nCano);
          f.Texto(K{"descr"}, a.descr);
        });
  Combustivel(f, p.comb, iii);
  Serie(f, p.CredPresumido, [&](int m) { return "gCred" + iii + Num(m, 1); },
        [&](int m) { return "gCred" + iii + Num(m, 1); }, DecididoPor(f, K{"cCredPresumido"}, true), Sempre,
        [&](TCredPresumidoCollectionItem& c, int) {
          f.Texto(K{"cCredPresumido"}, c.cCredPresumido);
          f.Decimal(K{"pCredPresumido"}, c.pCredPresumido);
          f.Decimal(K{"vCredPresumido"}, c.vCredPresumido);
        });

  SecoesImposto(f, nfe, det, iii);

  f.Secao("obsContItem" + iii);
  if (f.Lendo() || !det.obsCont.xTexto.empty()) {
    f.Texto(K{"xCampo"}, det.obsCont.xCampo);
    f.Texto(K{"xTexto"}, det.obsCont.xTexto);
  }
  f.Secao("obsFiscoItem" + iii);
  if (f.Lendo() || !det.obsFisco.xTexto.empty()) {
    f.Texto(K{"xCampo"}, det.obsFisco.xCampo);
    f.Texto(K{"xTexto"}, det.obsFisco.xTexto);
  }
  f.Secao("DFeReferenciado" + iii);
  if (!f.Lendo() || f.Presente("DFeReferenciado" + iii)) {
    f.Texto(K{"chaveAcesso"}, det.DFeReferenciado.chaveAcesso);
    f.Inteiro(K{"nItem"}, det.DFeReferenciado.nItem);
  }
  if (f.Lendo()) f.Secao(f.Escolher("Produto" + iii, "det" + iii));
}

}  // namespace fiscal::nfe::ini
