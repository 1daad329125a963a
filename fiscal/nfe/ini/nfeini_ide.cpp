// INI form: infNFe, identification, references and the parties.
#include "iniform.h"

#include <fiscal/dfe/pcnconversao.h>
#include <platform/sys/datetime.h>

#include <algorithm>
#include <cctype>

namespace fiscal::nfe::ini {

namespace {

std::string SoDigitos(std::string_view s) {
  std::string out;
  for (char c : s)
    if (std::isdigit(static_cast<unsigned char>(c))) out += c;
  return out;
}

bool Vazio(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The kind of a referenced document as the writer names it.
std::string TipoRef(const TNFrefCollectionItem& r) {
  if (!Vazio(r.refNFe) || !Vazio(r.refNFeSig)) return "NFE";
  if (!Vazio(r.RefNF.CNPJ)) return "NF";
  if (!Vazio(r.RefNFP.CNPJCPF)) return "NFP";
  if (!Vazio(r.refCTe)) return "CTE";
  if (!Vazio(r.RefECF.nCOO)) return "ECF";
  return {};
}

// The keys of one referenced document of the given kind (upper case).
void CamposRef(Form& f, TNFrefCollectionItem& r, const std::string& tipo) {
  if (tipo == "NFE" || tipo == "SAT") {
    f.Texto(K{"refNFe", {}, nullptr, f.Lendo() || !r.refNFe.empty()}, r.refNFe);
    f.Texto(K{"refNFeSig", {}, nullptr, f.Lendo() || r.refNFe.empty()}, r.refNFeSig);
  } else if (tipo == "NF") {
    auto& n = r.RefNF;
    f.Inteiro(K{"cUF"}, n.cUF);
    f.Texto(K{"AAMM"}, n.AAMM);
    f.Texto(K{"CNPJ"}, n.CNPJ);
    f.Inteiro(K{"mod", {"Modelo"}, "Modelo"}, n.modelo);
    f.Inteiro(K{"Serie"}, n.serie);
    f.Inteiro(K{"nNF"}, n.nNF);
  } else if (tipo == "NFP") {
    auto& n = r.RefNFP;
    f.Inteiro(K{"cUF"}, n.cUF);
    f.Texto(K{"AAMM"}, n.AAMM);
    f.Texto(K{"CNPJ", {"CPF", "CNPJCPF"}}, n.CNPJCPF);
    f.Texto(K{"IE"}, n.IE);
    f.Texto(K{"mod", {"Modelo"}, "Modelo"}, n.modelo);
    f.Inteiro(K{"Serie"}, n.serie);
    f.Inteiro(K{"nNF"}, n.nNF);
  } else if (tipo == "CTE") {
    f.Texto(K{"refCTe"}, r.refCTe);
  } else if (tipo == "ECF") {
    // Written as "modelo"; read back from it as well.
    f.Codigo(K{"mod", {"ModECF", "modelo"}, "modelo"}, r.RefECF.modelo, ECFModRefToStr, StrToECFModRef, "");
    f.Texto(K{"nECF"}, r.RefECF.nECF);
    f.Texto(K{"nCOO"}, r.RefECF.nCOO);
  }
}

void Referencias(Form& f, TIde& ide) {
  if (!f.Lendo()) {
    int m = 0;
    for (auto& r : ide.NFref) {
      const std::string tipo = TipoRef(r);
      if (tipo.empty()) continue;
      f.Secao("NFRef" + Num(++m));
      static const struct { const char* lido; const char* escrito; } kNomes[] = {
          {"NFE", "NFe"}, {"NF", "NF"}, {"NFP", "NFP"}, {"CTE", "CTe"}, {"ECF", "ECF"}};
      for (const auto& n : kNomes)
        if (tipo == n.lido) f.Gravar(K{"Tipo"}, n.escrito);
      CamposRef(f, r, tipo);
    }
    return;
  }
  for (int n = 1; n < 1000; ++n) {
    const std::string sec = "NFref" + Num(n);
    f.Secao(sec);
    std::string tipo = f.TextoEm(sec, K{"Tipo"});
    if (tipo.empty() || tipo == "FIM") {
      static const struct { const char* chave; const char* tipo; } kInferir[] = {
          {"refNFe", "NFE"}, {"refNFeSig", "NFE"}, {"refCTe", "CTE"},
          {"nECF", "ECF"},   {"IE", "NFP"},        {"CNPJ", "NF"}};
      tipo.clear();
      for (const auto& i : kInferir)
        if (!f.TextoEm(sec, K{i.chave}).empty()) {
          tipo = i.tipo;
          break;
        }
      if (tipo.empty()) break;
    }
    std::transform(tipo.begin(), tipo.end(), tipo.begin(), [](unsigned char c) { return std::toupper(c); });
    CamposRef(f, ide.NFref.New(), tipo);
  }
}

void Identificacao(Form& f, TNFe& nfe, const Config& cfg) {
  TIde& ide = nfe.Ide;
  f.Secao(f.Escolher("Identificacao", "ide"), "Identificacao");
  if (!f.Lendo()) f.Gravar(K{"cUF"}, std::to_string(ide.cUF));  // read from the issuer's UF
  f.Inteiro(K{"cNF", {"Codigo"}}, ide.cNF);
  f.Texto(K{"natOp", {"NaturezaOperacao"}}, ide.natOp);
  f.Estrito(K{"indPag", {"FormaPag"}}, ide.indPag, IndPagToStr, StrToIndPag, "0");
  f.Inteiro(K{"mod", {"Modelo"}, "Modelo"}, ide.modelo, 65);
  f.Inteiro(K{"Serie"}, ide.serie, 1);
  f.Inteiro(K{"nNF", {"Numero"}}, ide.nNF);
  f.DataHora(K{"dhEmi", {"dEmi", "Emissao"}}, ide.dEmi);
  f.DataHora(K{"dhSaiEnt", {"dSaiEnt", "Saida"}}, ide.dSaiEnt);
  f.Data(K{"dPrevEntrega"}, ide.dPrevEntrega);
  f.Codigo(K{"tpNF", {"Tipo"}}, ide.tpNF, TipoNFeToStr, StrToTipoNFe, "1");
  f.Codigo(K{"idDest"}, ide.idDest, DestinoOperacaoToStr, StrToDestinoOperacao, "1");
  f.Inteiro(K{"cMunFG"}, ide.cMunFG);
  f.Codigo(K{"tpAmb"}, ide.tpAmb, TipoAmbienteToStr, StrToTipoAmbiente, std::to_string(cfg.ambiente));
  f.Codigo(K{"tpImp"}, ide.tpImp, TipoImpressaoToStr, StrToTipoImpressao, "1");
  f.Codigo(K{"tpEmis", {}, "tpemis"}, ide.tpEmis, TipoEmissaoToStr, StrToTipoEmissao, std::to_string(cfg.tpEmis));
  f.Codigo(K{"finNFe", {"Finalidade"}}, ide.finNFe, FinalidadeNFeToStr, StrToFinalidadeNFe, "0");
  f.Codigo(K{"indFinal"}, ide.indFinal, ConsumidorFinalToStr, StrToConsumidorFinal, "0");
  f.Codigo(K{"indPres"}, ide.indPres, PresencaCompradorToStr, StrToPresencaComprador, "0");
  f.Codigo(K{"indIntermed"}, ide.indIntermed, indIntermedToStr, StrToindIntermed, "");
  f.Codigo(K{"procEmi"}, ide.procEmi, ProcessoEmissaoToStr, StrToProcessoEmissao, "0");
  f.Texto(K{"verProc"}, ide.verProc, "OrviNFe");
  if (f.Lendo())
    f.DataHora(K{"dhCont"}, ide.dhCont);
  else
    f.Gravar(K{"dhCont"}, platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", ide.dhCont));
  f.Texto(K{"xJust"}, ide.xJust);
  f.Inteiro(K{"cMunFGIBS"}, ide.cMunFGIBS);
  f.Estrito(K{"tpNFDebito"}, ide.tpNFDebito, tpNFDebitoToStr, StrTotpNFDebito, "");
  f.Estrito(K{"tpNFCredito"}, ide.tpNFCredito, tpNFCreditoToStr, StrTotpNFCredito, "");
  const bool gov = f.Lendo() || ide.gCompraGov.tpEnteGov != tcgNenhum;
  f.Estrito(K{"tpEnteGov", {}, nullptr, gov}, ide.gCompraGov.tpEnteGov, tpEnteGovToCodigo, CodigoTotpEnteGov, "");
  f.Decimal(K{"pRedutor", {}, nullptr, gov}, ide.gCompraGov.pRedutor);
  f.Estrito(K{"tpOperGov", {}, nullptr, gov}, ide.gCompraGov.tpOperGov, tpOperGovToCodigo, CodigoTotpOperGov, "");
  if (f.Lendo()) f.DataHora(K{"hSaiEnt"}, ide.hSaiEnt);

  Serie(f, ide.gPagAntecipado, [](int n) { return "gPagAntecipado" + Num(n, 2); },
        [](int n) { return "gPagAntecipado" + Num(n, 2); },
        [&](const std::string& sec) { return Informado(f.ValorEm(sec, K{"refNFe"})); },
        [](const auto&) { return true; }, [&](auto& p, int) { f.Texto(K{"refNFe"}, p.refNFe); });
}

// Street number and complement keep the model's value when not informed.
template <class Ender>
void Endereco(Form& f, Ender& e) {
  f.Texto(K{"xLgr", {"Logradouro"}}, e.xLgr);
  f.TextoSeHouver(K{"nro", {"Numero"}}, e.nro);
  f.TextoSeHouver(K{"xCpl", {"Complemento"}}, e.xCpl);
  f.Texto(K{"xBairro", {"Bairro"}}, e.xBairro);
  f.Inteiro(K{"cMun", {"CidadeCod"}}, e.cMun);
  f.Texto(K{"xMun", {"Cidade"}}, e.xMun);
  f.Texto(K{"UF"}, e.UF);
  f.Inteiro(K{"CEP"}, e.CEP);
  f.Inteiro(K{"cPais", {"PaisCod"}}, e.cPais, 1058);
  f.Texto(K{"xPais", {"Pais"}}, e.xPais, "BRASIL");
  f.Texto(K{"Fone"}, e.fone);
}

void Emitente(Form& f, TNFe& nfe) {
  TEmit& e = nfe.Emit;
  f.Secao(f.Escolher("Emitente", "emit"), "Emitente");
  f.Texto(K{"CNPJ", {"CNPJCPF", "CPF"}, "CNPJCPF"}, e.CNPJCPF);
  f.Texto(K{"xNome", {"Razao"}}, e.xNome);
  f.Texto(K{"xFant", {"Fantasia"}}, e.xFant);
  f.Texto(K{"IE"}, e.IE);
  f.Texto(K{"IEST"}, e.IEST);
  f.Texto(K{"IM"}, e.IM);
  f.Texto(K{"CNAE"}, e.CNAE);
  f.Codigo(K{"CRT"}, e.CRT, CRTToStr, StrToCRT, "3");
  Endereco(f, e.EnderEmit);
  if (f.Lendo()) {
    const int uf = UFToCodigoUF(e.EnderEmit.UF);
    f.Inteiro(K{"cUF"}, nfe.Ide.cUF, uf < 0 ? 0 : uf);
    if (nfe.Ide.cMunFG == 0) f.Inteiro(K{"cMunFG", {"CidadeCod"}}, nfe.Ide.cMunFG, e.EnderEmit.cMun);
  }
}

void Avulsa(Form& f, TAvulsa& a) {
  f.Secao("Avulsa");
  if (f.Lendo() ? f.TextoEm("Avulsa", K{"CNPJ"}).empty() : a.CNPJ.empty()) return;
  f.Texto(K{"CNPJ"}, a.CNPJ);
  f.Texto(K{"xOrgao"}, a.xOrgao);
  f.Texto(K{"matr"}, a.matr);
  f.Texto(K{"xAgente"}, a.xAgente);
  f.Texto(K{"fone"}, a.fone);
  f.Texto(K{"UF"}, a.UF);
  f.Texto(K{"nDAR"}, a.nDAR);
  f.Data(K{"dEmi"}, a.dEmi);
  f.Decimal(K{"vDAR"}, a.vDAR);
  f.Texto(K{"repEmi"}, a.repEmi);
  f.Data(K{"dPag"}, a.dPag);
}

void Destinatario(Form& f, TDest& d) {
  f.Secao(f.Escolher("Destinatario", "dest"), "Destinatario");
  f.Texto(K{"idEstrangeiro", {}, nullptr, !d.idEstrangeiro.empty()}, d.idEstrangeiro);
  f.Texto(K{"CNPJ", {"CNPJCPF", "CPF"}, "CNPJCPF"}, d.CNPJCPF);
  f.Texto(K{"xNome", {"NomeRazao"}}, d.xNome);
  f.Codigo(K{"indIEDest"}, d.indIEDest, indIEDestToStr, StrToindIEDest, "1");
  f.Texto(K{"IE"}, d.IE);
  f.Texto(K{"ISUF"}, d.ISUF);
  f.Texto(K{"IM"}, d.IM);
  f.Texto(K{"Email"}, d.Email);
  Endereco(f, d.EnderDest);
}

// Pick-up and delivery places keep every field of the group.
template <class Local>
void LocalEntrega(Form& f, const char* sec, Local& l) {
  f.Secao(sec);
  if (f.Lendo() ? f.TextoEm(sec, K{"xLgr"}).empty() : l.CNPJCPF.empty()) return;
  f.Texto(K{"CNPJ", {"CPF", "CNPJCPF"}, "CNPJCPF"}, l.CNPJCPF);
  f.Texto(K{"xNome"}, l.xNome);
  f.Texto(K{"xLgr"}, l.xLgr);
  f.Texto(K{"nro"}, l.nro);
  f.Texto(K{"xCpl"}, l.xCpl);
  f.Texto(K{"xBairro"}, l.xBairro);
  f.Inteiro(K{"cMun"}, l.cMun);
  f.Texto(K{"xMun"}, l.xMun);
  f.Texto(K{"UF"}, l.UF);
  f.Inteiro(K{"CEP"}, l.CEP);
  f.Inteiro(K{"cPais", {"PaisCod"}}, l.cPais, 1058);
  f.Texto(K{"xPais", {"Pais"}}, l.xPais, "BRASIL");
  f.Texto(K{"Fone"}, l.fone);
  f.Texto(K{"Email"}, l.Email);
  f.Texto(K{"IE"}, l.IE);
}

}  // namespace

void SecoesIdentificacao(Form& f, TNFe& nfe, const Config& cfg) {
  f.Secao("infNFe");
  // Read back as well, so that a document read from INI can be written as INI again.
  f.Texto(K{"ID"}, nfe.infNFe.ID);
  f.Decimal(K{"versao", {}, "Versao"}, nfe.infNFe.Versao, LerDecimal(cfg.versao, 4));
  Identificacao(f, nfe, cfg);
  Referencias(f, nfe.Ide);
  Emitente(f, nfe);
  Avulsa(f, nfe.Avulsa);
  Destinatario(f, nfe.Dest);
  LocalEntrega(f, "Retirada", nfe.Retirada);
  LocalEntrega(f, "Entrega", nfe.Entrega);
}

void SecoesAutXML(Form& f, TNFe& nfe) {
  const K chave{"CNPJ", {"CPF", "CNPJCPF"}, "CNPJCPF"};
  if (!f.Lendo()) {
    int n = 0;
    for (auto& a : nfe.autXML) {
      f.Secao("autXML" + Num(++n, 2));
      f.Texto(chave, a.CNPJCPF);
    }
    return;
  }
  for (int n = 1; n < 1000; ++n) {
    std::string doc = SoDigitos(f.TextoEm("autXML" + Num(n), chave));
    if (doc.empty() && n < 100) doc = SoDigitos(f.TextoEm("autXML" + Num(n, 2), chave));
    if (doc.empty()) break;
    nfe.autXML.New().CNPJCPF = doc;
  }
}

}  // namespace fiscal::nfe::ini
