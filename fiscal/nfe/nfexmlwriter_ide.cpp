// Identification (ide) with its referenced documents, issuer, tax-office
// issue, recipient, pick-up and delivery places, authorised parties and
// agricultural data.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>
#include <fiscal/dfe/fusohorario.h>
#include <fiscal/dfe/pcnconversao.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {
// Takes the place of the recipient's name in GerarGrupoDest when the note is issued in the
// homologation environment. It has 58 characters and xNome allows 60, so any new wording has to
// stay within that limit.
constexpr const char* kHomologacaoDest = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
}

// The order of the statements is the order of the elements in the XML, so a new field has to be
// inserted where the layout expects it. Desde(x) tells whether the layout version in use is x or
// later. In the calls to Campo the two numbers after the tag bound the length, and the third marks
// the field as required (1) or optional (0). Codes are checked in a second step: a failed check
// raises an alert, but the element is appended all the same.
Node TNFeXmlWriter::GerarGrupoIde() {
  TIde& ide = NFe.Ide;
  Node g = CriarElemento("ide");
  g.appendChild(Campo(tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
  if (!ValidarCodigoUF(ide.cUF)) Alerta("B02", "cUF", "Código IBGE da UF", kConteudoInvalido);
  g.appendChild(Campo(tcInt, "B03", "cNF", 8, 8, 1, ide.cNF, "Código do Documento Fiscal"));
  g.appendChild(Campo(tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação"));
  // Layout 4.00 moved the payment indicator out of ide and into the payment group, so it is
  // written here for older layouts only.
  if (!Desde(4.00))
    g.appendChild(Campo(tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
                        "Indicador da forma de pagamento"));
  g.appendChild(Campo(tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal"));
  const char* dSai = "Data de saída ou entrada da mercadoria/produto";
  // From 3.00 on, date, time and UTC offset travel in one field of exactly 25 characters: 10 for
  // the date, 1 for the T, 8 for the time and 6 for an offset such as -03:00. Older layouts take a
  // plain date of 10 characters.
  if (Desde(3.00)) {
    g.appendChild(Campo(tcStr, "B09", "dhEmi", 25, 25, 1, DataHoraDoDocumento(ide.dEmi, ide.dEmiOffset, ide.cUF), "Data de emissão"));
    // The exit date goes out for model 55 alone, and only if it was filled in; a zero date counts
    // as not given.
    if (ide.modelo == 55 && ide.dSaiEnt != 0)
      g.appendChild(Campo(tcStr, "B10", "dhSaiEnt", 25, 25, 0, DataHoraDoDocumento(ide.dSaiEnt, ide.dSaiEntOffset, ide.cUF), dSai));
  } else {
    g.appendChild(Campo(tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão"));
    g.appendChild(Campo(tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt, dSai));
    // The time has a field of its own in the old layouts and makes sense only beside a date, so it
    // is skipped when dSaiEnt is zero, whatever hSaiEnt holds.
    if (ide.dSaiEnt > 0)
      g.appendChild(Campo(tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt, "Hora de saída ou entrada da mercadoria/produto"));
  }
  g.appendChild(Campo(tcDat, "B09", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data de previsão de entrega"));
  g.appendChild(Campo(tcStr, "B11", "tpNF", 1, 1, 1, TipoNFeToCodigo(ide.tpNF), "Tipo do Documento Fiscal"));
  if (Desde(3.00))
    g.appendChild(Campo(tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Destino da Operação"));
  g.appendChild(Campo(tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG"));
  if (!ValidarMunicipio(ide.cMunFG)) Alerta("B12", "cMunFG", "Código do Município FG", kConteudoInvalido);
  // Zero means that no separate municipality was given for IBS/CBS. The municipality check sits
  // inside the same test, so an unset code raises no alert, unlike cMunFG above, which is checked
  // in every case.
  if (ide.cMunFGIBS > 0) {
    const char* d = "Código do Município de consumo, fato gerador do IBS / CBS";
    g.appendChild(Campo(tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS, d));
    if (!ValidarMunicipio(ide.cMunFGIBS)) Alerta("B12a", "cMunFGIBS", d, kConteudoInvalido);
  }
  // Before 3.00 the referenced documents stand before tpImp.
  if (!Desde(3.00)) AppendAll(g, GerarGrupoNFref());
  g.appendChild(Campo(tcStr, "B21", "tpImp", 1, 1, 1, TipoImpressaoToCodigo(ide.tpImp),
                      "Formato de Impressão do Documento Auxiliar"));
  g.appendChild(Campo(tcStr, "B22", "tpEmis", 1, 1, 1, TipoEmissaoToStr(ide.tpEmis), "Tipo de Emissão"));
  g.appendChild(Campo(tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador"));
  g.appendChild(Campo(tcStr, "B24", "tpAmb", 1, 1, 1, TipoAmbienteToCodigo(ide.tpAmb), "Identificação do Ambiente"));
  g.appendChild(Campo(tcStr, "B25", "finNFe", 1, 1, 1, FinalidadeNFeToStr(ide.finNFe), "Finalidade de emissão da NFe"));
  // The debit and credit subtypes each depend on one value of finNFe, so at most one of the two
  // elements appears. A subtype left in the data for another purpose of issue is ignored.
  if (Desde(4.00) && ide.finNFe == fnDebito)
    g.appendChild(Campo(tcStr, "B25a", "tpNFDebito", 2, 2, 0, tpNFDebitoToStr(ide.tpNFDebito), "Tipo de Nota de Débito"));
  if (Desde(4.00) && ide.finNFe == fnCredito)
    g.appendChild(Campo(tcStr, "B25b", "tpNFCredito", 2, 2, 0, tpNFCreditoToStr(ide.tpNFCredito), "Tipo de Nota de Crédito"));
  if (Desde(3.00)) {
    g.appendChild(Campo(tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
                        "Indicador de Operação com Consumidor Final"));
    g.appendChild(Campo(tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
                        "Indicador de Presença do Consumidor Final"));
  }
  if (Desde(4.00))
    g.appendChild(Campo(tcStr, "B25b", "indIntermed", 1, 1, 0, indIntermedToStr(ide.indIntermed),
                        "Indicador de Intermediador/marketplace"));
  g.appendChild(Campo(tcStr, "B26", "procEmi", 1, 1, 1, ProcessoEmissaoToCodigo(ide.procEmi), "Processo de emissão do DF-e"));
  g.appendChild(Campo(tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
  // Contingency data is a pair: either value being present brings out both elements, and both are
  // marked as required. With a justification but no date, for example, dhCont is still handed to
  // Campo, so a half-filled pair isn't dropped silently.
  if (ide.dhCont > 0 || !ide.xJust.empty()) {
    const char* dCont = "Data e Hora da entrada em contingência";
    // Both branches start from the same text with its offset. The older layouts have no room for
    // the offset, so the first 19 characters are kept: 10 for the date, 1 for the T and 8 for the
    // time.
    if (Desde(3.00))
      g.appendChild(Campo(tcStr, "B28", "dhCont", 25, 25, 1, DataHoraDoDocumento(ide.dhCont, ide.dhContOffset, ide.cUF), dCont));
    else
      g.appendChild(Campo(tcStr, "B28", "dhCont", 19, 19, 1, DataHoraDoDocumento(ide.dhCont, ide.dhContOffset, ide.cUF).substr(0, 19), dCont));
    g.appendChild(Campo(tcStr, "B29", "xJust", 1, 256, 1, ide.xJust, "Justificativa da entrada em contingência"));
  }
  // Counterpart of the call made before tpImp. The two tests are exact opposites, so the
  // references are written once in every layout version; change both together.
  if (Desde(3.00)) AppendAll(g, GerarGrupoNFref());
  g.appendChild(GerarGrupoGCompraGov());
  g.appendChild(GerarGrupoGPagAntecipado());
  return g;
}

// Builds one NFref per entry and hands the index, not the entry, to the helpers, which look the
// entry up again in the same list. The tests are independent of each other: an entry with two
// kinds of reference filled in gets two children, in the order of the tests below.
std::vector<Node> TNFeXmlWriter::GerarGrupoNFref() {
  std::vector<Node> out;
  const auto& refs = NFe.Ide.NFref;
  for (int i = 0; i < refs.Count(); ++i) {
    const auto& r = refs[i];
    Node n = CriarElemento("NFref");
    // Both forms of the NF-e key share one helper, which picks between them. An entry with both
    // filled in therefore still gives a single child.
    if (!r.refNFe.empty() || !r.refNFeSig.empty()) n.appendChild(GerarGrupoRefNFe(i));
    // A document number above zero is what marks the paper invoice or producer's note as filled
    // in. The other fields of RefNF and RefNFP don't count, so an entry without a number is left
    // out.
    if (r.RefNF.nNF > 0) n.appendChild(GerarGrupoRefNF(i));
    if (r.RefNFP.nNF > 0) n.appendChild(GerarGrupoRefNFP(i));
    if (!r.refCTe.empty()) n.appendChild(GerarGrupoRefCTe(i));
    if (!r.RefECF.nCOO.empty()) n.appendChild(GerarGrupoRefECF(i));
    out.push_back(n);
  }
  // The same limit as "more than 999". It is tested after the loop and only raises an alert: with
  // 1000 references all 1000 are still returned.
  if (refs.Count() >= 1000) AlertaOcorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999);
  return out;
}

// Expects at least one of the two keys to be filled in, which GerarGrupoNFref tests before
// calling. refNFe has precedence; refNFeSig is written only when refNFe is empty, and it returns
// at once, without going through ValidarChave.
Node TNFeXmlWriter::GerarGrupoRefNFe(int i) {
  const auto& r = NFe.Ide.NFref[i];
  const char* d = "Chave de acesso das NF-e referenciadas";
  if (r.refNFe.empty()) return Campo(tcEsp, "B13", "refNFeSig", 44, 44, 1, Digits(r.refNFeSig), d);
  Node n = Campo(tcEsp, "B13", "refNFe", 44, 44, 1, Digits(r.refNFe), d);
  if (!ValidarChave(r.refNFe)) Alerta("B13", "refNFe", d, kConteudoInvalido);
  return n;
}

Node TNFeXmlWriter::GerarGrupoRefNF(int i) {
  const TRefNF& r = NFe.Ide.NFref[i].RefNF;
  Node g = CriarElemento("refNF");
  g.appendChild(Campo(tcInt, "B15", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
  if (!ValidarCodigoUF(r.cUF)) Alerta("B15", "cUF", "Código IBGE da UF", kConteudoInvalido);
  g.appendChild(Campo(tcEsp, "B16", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
  // AAMM holds two digits for the year and two for the month, so May of year 24 is "2405". The
  // field length can't tell a wrong month from a right one, hence the separate check.
  if (!ValidarAAMM(r.AAMM)) Alerta("B16", "AAMM", "Ano e Mês", "Periodo inválido");
  // 1058 is the country code of Brazil, the one PrepararMunicipioUF treats as domestic. It is
  // fixed here because this reference has no country of its own.
  g.appendChild(AdicionarCampoCNPJ("B17", r.CNPJ, 1058, true));
  g.appendChild(Campo(tcInt, "B18", "mod", 2, 2, 1, r.modelo, "Modelo do Documento Fiscal"));
  // The layout version goes into the check because the set of models accepted in refNF depends on
  // it.
  if (!ValidarModeloRefNF(r.modelo, NFe.infNFe.Versao))
    Alerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
  g.appendChild(Campo(tcInt, "B19", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B20", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
  return g;
}

// Differs from refNF in that the issuer may be a person or a company, so both a CNPJ and a CPF
// field ID are passed, and in that a state registration is written too.
Node TNFeXmlWriter::GerarGrupoRefNFP(int i) {
  const TRefNFP& r = NFe.Ide.NFref[i].RefNFP;
  Node g = CriarElemento("refNFP");
  g.appendChild(Campo(tcInt, "B20b", "cUF", 2, 2, 1, r.cUF, "Código IBGE da UF"));
  if (!ValidarCodigoUF(r.cUF)) Alerta("B20b", "cUF", "Código IBGE da UF", kConteudoInvalido);
  g.appendChild(Campo(tcEsp, "B20c", "AAMM", 4, 4, 1, r.AAMM, "Ano e Mês"));
  if (!ValidarAAMM(r.AAMM)) Alerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido");
  g.appendChild(AdicionarCampoCNPJCPF("B20d", "B20e", r.CNPJCPF, true, true));
  g.appendChild(Campo(tcStr, "B20f", "IE", 1, 14, 1, r.IE, "Inscrição Estadual"));
  int modelo = 0;
  // The model is stored as text here but written as a number: "04" becomes 4. std::stoi throws on
  // empty, non-numeric or too large text; the exception is swallowed so that one bad reference
  // doesn't abort the whole document, and modelo stays 0.
  try { modelo = std::stoi(Trim(r.modelo)); } catch (const std::exception&) {}
  g.appendChild(Campo(tcInt, "B20f", "mod", 2, 2, 1, modelo, "Modelo do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B20g", "serie", 1, 3, 1, r.serie, "Série do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B20h", "nNF", 1, 9, 1, r.nNF, "Numero do Documento Fiscal"));
  return g;
}

Node TNFeXmlWriter::GerarGrupoRefCTe(int i) {
  const auto& r = NFe.Ide.NFref[i];
  const char* d = "Chave de acesso do CT-e referenciado";
  Node n = Campo(tcEsp, "B20i", "refCTe", 44, 44, 1, Digits(r.refCTe), d);
  // The key is checked after the node is built, so an invalid one is reported and still returned
  // to the caller.
  if (!ValidarChave(r.refCTe)) Alerta("B20i", "refCTe", d, kConteudoInvalido);
  return n;
}

// Called when nCOO isn't empty. That counter is held as text, unlike the numbers that mark the
// other references, which is why the caller tests it for emptiness and not for a value above zero.
Node TNFeXmlWriter::GerarGrupoRefECF(int i) {
  const TRefECF& r = NFe.Ide.NFref[i].RefECF;
  Node g = CriarElemento("refECF");
  g.appendChild(Campo(tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(r.modelo), "Modelo do Documento Fiscal"));
  g.appendChild(Campo(tcInt, "B20l", "nECF", 3, 3, 1, r.nECF, "Número de ordem seqüencial do ECF"));
  g.appendChild(Campo(tcInt, "B20m", "nCOO", 6, 6, 1, r.nCOO, "Número do Contador de Ordem de Operação - COO"));
  return g;
}

// The issuer's own registration is required and is checked against the state of ide.cUF, not
// against the state in the address. The address is built by GerarGrupoEnderEmit and has to stand
// between the trade name and the registration.
Node TNFeXmlWriter::GerarGrupoEmit() {
  const TEmit& e = NFe.Emit;
  Node g = CriarElemento("emit");
  g.appendChild(AdicionarCampoCNPJCPF("C02", "C02a", e.CNPJCPF, true, true));
  g.appendChild(Campo(tcStr, "C03", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome"));
  g.appendChild(Campo(tcStr, "C04", "xFant", 1, 60, 0, e.xFant, "Nome fantasia"));
  g.appendChild(GerarGrupoEnderEmit());
  g.appendChild(Campo(tcStr, "C17", "IE", 0, 14, 1, dfe::IEDoDocumento(e.IE), "Inscrição Estadual"));
  // Notes that the tax office issues itself (peAvulsaFisco) are exempt from this check, as is any
  // note when the option is off. An empty registration and a malformed one get different alerts.
  if (Opcoes().ValidarInscricoes && NFe.Ide.procEmi != peAvulsaFisco) {
    if (e.IE.empty())
      Alerta("C17", "IE", "Inscrição Estadual", kNenhumValor);
    else if (!ValidarIE(e.IE, CodigoUFToUF(NFe.Ide.cUF)))
      Alerta("C17", "IE", "Inscrição Estadual", kConteudoInvalido);
  }
  g.appendChild(Campo(tcStr, "C18", "IEST", 2, 14, 0, e.IEST, "Inscrição Estadual do Substituto tributário"));
  g.appendChild(Campo(tcStr, "C19", "IM", 1, 15, 0, e.IM, "Inscrição Municipal"));
  // CNAE depends on the municipal registration: without IM it is left out even if it was filled
  // in.
  if (!e.IM.empty())
    g.appendChild(Campo(tcStr, "C20", "CNAE", 7, 7, 0, e.CNAE, "Classificação Nacional de Atividades Econômicas"));
  if (Desde(2.00))
    g.appendChild(Campo(tcStr, "C21", "CRT", 1, 1, 1, CRTToStr(e.CRT), "Código de Regime Tributário"));
  return g;
}

// Works on copies of the municipality fields, so normalising them for the XML leaves NFe.Emit as
// the caller filled it.
Node TNFeXmlWriter::GerarGrupoEnderEmit() {
  const TenderEmit& a = NFe.Emit.EnderEmit;
  int cMun = a.cMun;
  std::string xMun = a.xMun, uf = a.UF;
  // Must run before the fields are written and checked. The fixed country 1058 keeps an issuer out
  // of the branch for foreign addresses, so its code and state are never replaced by 9999999 and
  // "EX".
  PrepararMunicipioUF(cMun, xMun, uf, 1058);
  Node g = CriarElemento("enderEmit");
  g.appendChild(Campo(tcStr, "C06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro"));
  g.appendChild(Campo(tcStr, "C07", "nro", 1, 60, 1, AjustarNumeroLogradouro(Opcoes().AjustarTagNro, a.nro),
                      "Número do Logradouro"));
  g.appendChild(Campo(tcStr, "C08", "xCpl", 1, 60, 0, a.xCpl, "Complemento"));
  g.appendChild(Campo(tcStr, "C09", "xBairro", 2, 60, 1, a.xBairro, "Bairro"));
  g.appendChild(Campo(tcInt, "C10", "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
  if (!ValidarMunicipio(cMun)) Alerta("C10", "cMun", "Código IBGE do município", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "C11", "xMun", 2, 60, 1, xMun, "Nome do município"));
  g.appendChild(Campo(tcStr, "C12", "UF", 2, 2, 1, uf, "Sigla da UF"));
  if (!ValidarUF(uf)) Alerta("C12", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcInt, "C13", "CEP", 8, 8, 1, a.CEP, "CEP"));
  // The country code is a constant, not the value in the data, in line with the call to
  // PrepararMunicipioUF above. The country name does come from the data.
  g.appendChild(Campo(tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do País"));
  g.appendChild(Campo(tcStr, "C15", "xPais", 1, 60, 0, a.xPais, "Nome do País"));
  g.appendChild(Campo(tcStr, "C16", "fone", 6, 14, 0, Digits(a.fone), "Telefone"));
  return g;
}

// Builds the group without testing whether it was filled in, so the decision to include it lies
// with the caller.
Node TNFeXmlWriter::GerarGrupoAvulsa() {
  const TAvulsa& a = NFe.Avulsa;
  Node g = CriarElemento("avulsa");
  g.appendChild(Campo(tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)"));
  g.appendChild(Campo(tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente"));
  g.appendChild(Campo(tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente"));
  g.appendChild(Campo(tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente"));
  g.appendChild(Campo(tcStr, "D06", "fone", 6, 14, 0, Digits(a.fone), "Telefone"));
  g.appendChild(Campo(tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF"));
  if (!ValidarUF(a.UF)) Alerta("D07", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita"));
  g.appendChild(Campo(tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão"));
  g.appendChild(Campo(tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR,
                      "Valor total constante no Documento de arrecadação de Receita"));
  g.appendChild(Campo(tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente"));
  g.appendChild(Campo(tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação"));
  return g;
}

// Works on a non-const reference and changes NFe.Dest on the way: the name in homologation and
// indIEDest before 3.10. Code that reads the recipient afterwards sees the changed values. The
// address has to be built before the registration is checked, because it supplies the state for
// that check.
Node TNFeXmlWriter::GerarGrupoDest() {
  TDest& d = NFe.Dest;
  const bool nfe = IsNFe();
  Node g = CriarElemento("dest");
  const int cPais = d.EnderDest.cPais;
  // A foreign recipient is recognised by a foreign document or by a country other than 1058;
  // country 0 counts as domestic. The field accepts length 0, so a recipient abroad without a
  // document still gets idEstrangeiro and not a CNPJ or CPF.
  if (Desde(3.00) && (!d.idEstrangeiro.empty() || (cPais != 0 && cPais != 1058)))
    g.appendChild(Campo(tcStr, "E03a", "idEstrangeiro", 0, 20, 1, d.idEstrangeiro,
                        "Documento de Identificação do Estrangeiro"));
  else
    g.appendChild(AdicionarCampoCNPJCPF("E02", "E03", d.CNPJCPF, nfe, true));
  // Overwrites the name in the data itself. It comes before xNome is written, so a consumer note
  // without a name carries this text as well.
  if (NFe.Ide.tpAmb == taHomologacao) d.xNome = kHomologacaoDest;
  g.appendChild(Campo(tcStr, "E04", "xNome", 2, 60, nfe ? 1 : 0, d.xNome, "Razão social ou Nome"));
  std::string ufDest;
  // NF-e needs the address; other models get it only if a street was given. ufDest receives the
  // state in its final form, "EX" for an address abroad, and stays empty when the address is
  // skipped.
  if (nfe || !d.EnderDest.xLgr.empty()) g.appendChild(GerarGrupoEnderDest(ufDest));
  if (Desde(3.10))
    g.appendChild(Campo(tcStr, "E16a", "indIEDest", 1, 1, 1, indIEDestToCodigo(d.indIEDest),
                        "Indicador da IE do Destinatário"));
  else
    d.indIEDest = inContribuinte;
  // From 3.00 on, an empty registration is left out.
  if (d.indIEDest != inIsento && (!d.IE.empty() || !Desde(3.00))) {
    // Catches a registration made of blanks only, which isn't empty and so passes the test above.
    // On model 65 it is not written.
    bool soBrancos = Blank(d.IE);
    if (!(NFe.Ide.modelo == 65 && soBrancos))
      g.appendChild(Campo(tcStr, "E17", "IE", 0, 14, 1, dfe::IEDoDocumento(d.IE), "Inscrição Estadual"));
    // Only a given registration is checked; before 3.00 an empty one is still written.
    if (Opcoes().ValidarInscricoes && !d.IE.empty() && d.IE != "ISENTO" && !ValidarIE(d.IE, ufDest))
      Alerta("E17", "IE", "Inscrição Estadual", kConteudoInvalido);
  }
  g.appendChild(Campo(tcStr, "E18", "ISUF", 8, 9, 0, d.ISUF, "Inscrição na SUFRAMA"));
  if (Opcoes().ValidarInscricoes && !d.ISUF.empty() && !ValidarISUF(d.ISUF))
    Alerta("E18", "ISUF", "Inscrição na SUFRAMA", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "E18a", "IM", 1, 15, 0, d.IM, "Inscrição Municipal"));
  g.appendChild(Campo(tcStr, "E19", "email", 1, 60, 0, d.Email, "Endereço de E-mail"));
  return g;
}

// Returns the state through ufPreparada as well as in the node, since GerarGrupoDest needs the
// normalised value and not the one in the data. Municipality code and name are local copies, so
// NFe.Dest.EnderDest stays unchanged.
Node TNFeXmlWriter::GerarGrupoEnderDest(std::string& ufPreparada) {
  const TEnderDest& a = NFe.Dest.EnderDest;
  int cMun = a.cMun;
  std::string xMun = a.xMun;
  ufPreparada = a.UF;
  PrepararMunicipioUF(cMun, xMun, ufPreparada, a.cPais);
  Node g = CriarElemento("enderDest");
  g.appendChild(Campo(tcStr, "E06", "xLgr", 2, 60, 1, a.xLgr, "Logradouro"));
  g.appendChild(Campo(tcStr, "E07", "nro", 1, 60, 1, AjustarNumeroLogradouro(Opcoes().AjustarTagNro, a.nro),
                      "Número do Logradouro"));
  g.appendChild(Campo(tcStr, "E08", "xCpl", 1, 60, 0, a.xCpl, "Complemento"));
  g.appendChild(Campo(tcStr, "E09", "xBairro", 1, 60, 1, a.xBairro, "Bairro"));
  g.appendChild(Campo(tcInt, "E10", "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
  if (!ValidarMunicipio(cMun)) Alerta("E10", "cMun", "Código IBGE do município", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "E11", "xMun", 2, 60, 1, xMun, "Nome do município"));
  g.appendChild(Campo(tcStr, "E12", "UF", 2, 2, 1, ufPreparada, "Sigla da UF"));
  if (!ValidarUF(ufPreparada)) Alerta("E12", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcInt, "E13", "CEP", 8, 8, 0, a.CEP, "CEP"));
  g.appendChild(Campo(tcInt, "E14", "cPais", 2, 4, 0, a.cPais, "Código do País"));
  // -1 is the one result taken as an invalid country; any other value passes.
  if (ValidarCodigoPais(a.cPais) == -1) Alerta("E14", "cPais", "Código do País", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "E15", "xPais", 2, 60, 0, a.xPais, "Nome do País"));
  g.appendChild(Campo(tcStr, "E16", "fone", 6, 14, 0, Digits(a.fone), "Telefone"));
  return g;
}

// Pick-up and delivery places share one shape; only the names and IDs differ.
template <class Local>
Node TNFeXmlWriter::GerarLocal(std::string_view nome, char p, const Local& l) {
  // Puts the group letter before the number: with p = 'F', id("02a") gives "F02a". Both groups
  // number their fields alike, so one list of suffixes serves both.
  auto id = [p](const char* n) { return std::string(1, p) + n; };
  int cMun = l.cMun;
  std::string xMun = l.xMun, uf = l.UF;
  // Here the country comes from the data, so a place abroad gets code 9999999, name "EXTERIOR" and
  // state "EX" before the checks below run.
  PrepararMunicipioUF(cMun, xMun, uf, l.cPais);
  Node g = CriarElemento(nome);
  g.appendChild(AdicionarCampoCNPJCPF(id("02"), id("02a"), l.CNPJCPF, true, false));
  g.appendChild(Campo(tcStr, id("02b"), "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome"));
  g.appendChild(Campo(tcStr, id("03"), "xLgr", 2, 60, 1, l.xLgr, "Logradouro"));
  g.appendChild(Campo(tcStr, id("04"), "nro", 1, 60, 1,
                      AjustarNumeroLogradouro(Opcoes().AjustarTagNro, l.nro), "Número do Logradouro"));
  g.appendChild(Campo(tcStr, id("05"), "xCpl", 1, 60, 0, l.xCpl, "Complemento"));
  g.appendChild(Campo(tcStr, id("06"), "xBairro", 2, 60, 1, l.xBairro, "Bairro"));
  g.appendChild(Campo(tcInt, id("07"), "cMun", 1, 7, 1, cMun, "Código IBGE do município"));
  if (!ValidarMunicipio(cMun)) Alerta(id("07"), "cMun", "Código IBGE do município", kConteudoInvalido);
  g.appendChild(Campo(tcStr, id("08"), "xMun", 2, 60, 1, xMun, "Nome do município"));
  g.appendChild(Campo(tcStr, id("09"), "UF", 2, 2, 1, uf, "Sigla da UF"));
  if (!ValidarUF(uf)) Alerta(id("09"), "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcInt, id("10"), "CEP", 8, 8, 0, l.CEP, "CEP"));
  g.appendChild(Campo(tcInt, id("11"), "cPais", 1, 4, 0, l.cPais, "Código do País"));
  if (ValidarCodigoPais(l.cPais) == -1) Alerta(id("11"), "cPais", "Código do País", kConteudoInvalido);
  g.appendChild(Campo(tcStr, id("12"), "xPais", 2, 60, 0, l.xPais, "Nome do País"));
  g.appendChild(Campo(tcStr, id("13"), "fone", 6, 14, 0, Digits(l.fone), "Telefone"));
  g.appendChild(Campo(tcStr, id("14"), "email", 1, 60, 0, l.Email, "Endereço de E-mail"));
  g.appendChild(Campo(tcStr, id("15"), "IE", 2, 14, 0, Digits(l.IE), "Inscrição Estadual"));
  return g;
}

// These two calls instantiate GerarLocal for the two place types. Both types therefore need the
// same field names, and a field used in the template must exist in each of them.
Node TNFeXmlWriter::GerarGrupoRetirada() { return GerarLocal("retirada", 'F', NFe.Retirada); }
Node TNFeXmlWriter::GerarGrupoEntrega() { return GerarLocal("entrega", 'G', NFe.Entrega); }

std::vector<Node> TNFeXmlWriter::GerarGrupoAutXML() {
  std::vector<Node> out;
  for (const auto& a : NFe.autXML) {
    Node n = CriarElemento("autXML");
    n.appendChild(AdicionarCampoCNPJCPF("G51", "G52", a.CNPJCPF, true, true));
    out.push_back(n);
  }
  // Eleven entries give eleven elements and one alert; nothing is cut off at the limit.
  if (NFe.autXML.Count() > 10) AlertaOcorrencias("G50", "autXML", "", 10);
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoDefensivo() {
  std::vector<Node> out;
  for (const auto& d : NFe.agropecuario.defensivo) {
    Node n = CriarElemento("defensivo");
    n.appendChild(Campo(tcStr, "ZF03", "nReceituario", 1, 30, 1, d.nReceituario));
    n.appendChild(Campo(tcStr, "ZF03a", "CPFRespTec", 1, 11, 1, d.CPFRespTec));
    out.push_back(n);
  }
  // As with autXML, the limit is reported after all entries have been added.
  if (NFe.agropecuario.defensivo.Count() > 20) AlertaOcorrencias("ZF02", "defensivo", "", 20);
  return out;
}

// Pesticide prescriptions and the transit guide exclude each other. One prescription is enough for
// the guide to be ignored, even if it is filled in; with neither, an empty Node is returned.
Node TNFeXmlWriter::GerarGrupoAgropecuario() {
  const Tagropecuario& a = NFe.agropecuario;
  if (a.defensivo.Count() > 0) {
    Node g = CriarElemento("agropecuario");
    AppendAll(g, GerarGrupoDefensivo());
    return g;
  }
  if (a.guiaTransito.tpGuia == tpgNenhum) return Node();
  Node g = CriarElemento("agropecuario");
  Node guia = CriarElemento("guiaTransito");
  const TguiaTransito& t = a.guiaTransito;
  guia.appendChild(Campo(tcStr, "ZF06", "tpGuia", 0, 1, 1, tpGuiaToStr(t.tpGuia)));
  guia.appendChild(Campo(tcStr, "ZF05", "UFGuia", 0, 2, 1, t.UFGuia));
  guia.appendChild(Campo(tcStr, "ZF07", "serieGuia", 1, 9, 0, t.serieGuia));
  int nGuia = 0;
  // The guide number is text in the data. Nine digits, the longest the field takes, fit in an int;
  // text that can't be converted leaves 0 in the required field.
  try { nGuia = std::stoi(Trim(t.nGuia)); } catch (const std::exception&) {}
  guia.appendChild(Campo(tcInt, "ZF08", "nGuia", 1, 9, 1, nGuia));
  g.appendChild(guia);
  return g;
}

// Changes its arguments in place, so callers pass copies of what must stay as it is. The foreign
// case is applied first and doesn't depend on the options; looking up codes and names in the
// municipality file happens only with NormatizarMunicipios on.
void TNFeXmlWriter::PrepararMunicipioUF(int& cMun, std::string& xMun, std::string& UF, int cPais) {
  if (cPais != 0 && cPais != 1058) {
    cMun = 9999999;
    xMun = "EXTERIOR";
    UF = "EX";
  }
  if (!Opcoes().NormatizarMunicipios) return;
  // A missing code is looked up by name and state, and otherwise a missing name by code. An
  // address abroad matches neither test, since its code is already 9999999 and its name
  // "EXTERIOR", so the file isn't searched for it.
  if (cMun == 0 && xMun != "EXTERIOR")
    cMun = ObterCodigoMunicipio(xMun, UF, Opcoes().PathArquivoMunicipios);
  else if (xMun.empty() && cMun != 9999999)
    ObterMunicipioPeloCodigo(cMun, UF, Opcoes().PathArquivoMunicipios, xMun, true);
}

}  // namespace fiscal::nfe
