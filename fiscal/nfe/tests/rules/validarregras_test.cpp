// The business-rule check by table: a clean NF-e and a clean NFC-e pass
// every rule; each row changes one thing and says whether its rule fires.
#include <fiscal/nfe/rules/validarregras.h>

#include <fiscal/dfe/dfeutil.h>
#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fiscal::nfe {
namespace {

using platform::sys::Currency;
using platform::sys::EncodeDate;
using platform::sys::EncodeDateTime;
using platform::sys::TDateTime;

Currency M(const char* s) { return Currency::FromString(s); }
// One second as a fraction of a day, the unit in which date-time values are added and subtracted
// below.
constexpr double kSeg = 1.0 / 86400;

// A GTIN-13 with its check digit.
std::string Gtin(std::string doze) {
  int soma = 0;
  // The first digit has weight 1, the second 3, and so on in turn. For 789123456789 that is 36 + 3
  // * 33 = 135. The argument must have twelve digits, because the loop reads that many without
  // checking the length.
  for (int i = 0; i < 12; ++i) soma += (doze[i] - '0') * (i % 2 ? 3 : 1);
  // The digit fills the sum up to a multiple of ten: 135 gives 10 - 5 = 5. The outer modulo turns
  // the 10 that comes from a sum ending in 0 into a 0.
  return doze + static_cast<char>('0' + (10 - soma % 10) % 10);
}

// A document together with the values that the check receives from outside it. Limpo fills it, a
// row changes one thing, and Validar hands everything to the rules.
struct Doc {
  TNFe nfe;
  // A fixed time one minute after the issue date set by Limpo. The result does not depend on the
  // clock, and rows move either of the two times to cross a limit.
  TDateTime agora = EncodeDateTime(2024, 5, 10, 14, 31, 0);
  // The environment that the check is configured with. It is separate from tpAmb in the document,
  // so a row can make the two disagree.
  TOrviTipoAmbiente ambiente = taHomologacao;
  // The emission type in use by the sender, not the one in the document: with 7 here and a normal
  // document rule 713 fires, with teSVCRS in the document it does not.
  int tpEmis = 1;
  // The state of the authorizer; rule 226 compares it with the state in the document.
  int uf = 35;

  TIde& ide() { return nfe.Ide; }
  // This and prod() take the first item without a check, so they must not be called after Det has
  // been cleared.
  TDetCollectionItem& item() { return nfe.Det[0]; }
  TProd& prod() { return nfe.Det[0].Prod; }
  TICMSTot& tot() { return nfe.Total.ICMSTot; }
  // Keeps the key right after a change of the fields it is made of.
  void Chave() {
    // State 35 and emission type 1 are fixed here and the rest comes from the document. A row that
    // changes the date, the issuer, the series, the number, the code or the model has to call
    // Chave again if the key is to match.
    nfe.infNFe.ID = "NFe" + dfe::GerarChaveAcesso(35, nfe.Ide.dEmi, nfe.Emit.CNPJCPF, nfe.Ide.serie,
                                                  nfe.Ide.nNF, 1, nfe.Ide.cNF, nfe.Ide.modelo);
  }
};

// A document of the model that every rule accepts: one item of 49.90 paid in cash.
Doc Limpo(int modelo) {
  // The values below depend on each other. A change to one of them can set off rules in many rows
  // at once, so the test of the clean documents is the first to look at after an edit.
  Doc d;
  TNFe& n = d.nfe;
  n.infNFe.Versao = 4.00;
  TIde& ide = n.Ide;
  ide.cUF = 35;
  // Neither a plain sequence nor equal to nNF, as rule 897 refuses both 12345678 and the document
  // number itself.
  ide.cNF = 10293847;
  ide.modelo = modelo;
  ide.serie = 1;
  ide.nNF = 321;
  ide.dEmi = EncodeDateTime(2024, 5, 10, 14, 30, 0);
  ide.tpNF = tnSaida;
  ide.idDest = doInterna;
  // The first two digits are the state and must match cUF; the last is a check digit. For 355030
  // the weights 1 and 2 in turn give 3 + 1 + 5 + 0 + 3 + 0 = 12, where the 10 from 5 * 2 counts as
  // 1 + 0, so the digit is 8.
  ide.cMunFG = 3550308;
  // The two models exclude each other's print format: rule 709 refuses the portrait DANFE on an
  // NFC-e and rule 710 the NFC-e format on an NF-e.
  ide.tpImp = modelo == 65 ? tiNFCe : tiRetrato;
  ide.tpEmis = teNormal;
  ide.tpAmb = taHomologacao;
  ide.finNFe = fnNormal;
  ide.indFinal = cfConsumidorFinal;
  ide.indPres = pcPresencial;
  TEmit& e = n.Emit;
  e.CNPJCPF = "11.222.333/0001-81";
  e.xNome = "EMPRESA TESTE LTDA";
  e.EnderEmit.cMun = 3550308;
  e.EnderEmit.UF = "SP";
  // An IE of São Paulo with correct check digits; it has to belong to the state in EnderEmit.
  e.IE = "110.042.490.114";
  // An NF-e needs a recipient with a name and an address (rules 724 and 726). An NFC-e passes
  // without one, but the recipient still has to be marked as not a contributor, or rule 789 fires.
  if (modelo == 55) {
    n.Dest.CNPJCPF = "33.000.167/0001-01";
    n.Dest.xNome = "CLIENTE COMPRADOR SA";
    n.Dest.EnderDest.xLgr = "AVENIDA BRASIL";
    n.Dest.EnderDest.cMun = 3550308;
    n.Dest.EnderDest.UF = "SP";
    n.Dest.indIEDest = inNaoContribuinte;
  } else {
    n.Dest.indIEDest = inNaoContribuinte;
  }
  // Needed for the NFC-e, where rule 753 refuses freight unless the goods are delivered to the
  // home.
  n.Transp.modFrete = mfSemFrete;
  TDetCollectionItem& it = n.Det.New();
  // The rules print this number at the end of their item lines, so it has to be set by hand.
  it.Prod.nItem = 1;
  // In layout 4.00 a blank code is refused by rule 889, so a product without a barcode has to say
  // so in both fields.
  it.Prod.cEAN = "SEM GTIN";
  it.Prod.cEANTrib = "SEM GTIN";
  it.Prod.NCM = "22030000";
  it.Prod.CFOP = "5102";
  it.Prod.uTrib = "UN";
  it.Prod.vProd = M("49.90");
  // An exempt item carries no ICMS base or value, which lets the ICMS totals stay at zero.
  it.Imposto.ICMS.CST = cst40;
  // The item value, the product total, the total of the note and the payment are all 49.90. Rules
  // 564, 610, 865 and 866 compare them, so a row that moves one amount often has to move others.
  n.Total.ICMSTot.vProd = M("49.90");
  n.Total.ICMSTot.vNF = M("49.90");
  TpagCollectionItem& p = n.pag.New();
  p.tPag = fpDinheiro;
  p.vPag = M("49.90");
  // Comes last because the key is built from the fields filled above.
  d.Chave();
  return d;
}

// Hands the outside values to the rules and runs them for the time stored in the Doc. The caller's
// text is replaced on success as well, so one string can be used for several runs; without a
// pointer only the result is returned.
bool Validar(Doc& d, std::string* erros = nullptr) {
  TNFeValidarRegras v(d.nfe);
  v.setAmbiente(d.ambiente);
  v.settpEmis(d.tpEmis);
  v.setCodigoUF(d.uf);
  bool ok = v.Validar(d.agora);
  if (erros) *erros = v.Erros();
  return ok;
}

// Counts the lines that start with the given code. A line break is put in front of the text so
// that its first line can match too, and the hyphen after the code keeps a shorter code from
// matching the beginning of a longer one.
std::size_t Linhas(const std::string& erros, const std::string& codigo) {
  const std::string texto = "\r\n" + erros, alvo = "\r\n" + codigo + "-";
  std::size_t n = 0;
  for (std::size_t p = texto.find(alvo); p != std::string::npos; p = texto.find(alvo, p + 1)) ++n;
  return n;
}

TEST(ValidarRegras, CleanDocumentsPassEveryRule) {
  for (int modelo : {55, 65}) {
    Doc d = Limpo(modelo);
    // Starts with some content, so that the empty text expected below shows that the check really
    // replaced it.
    std::string erros = "x";
    EXPECT_TRUE(Validar(d, &erros)) << modelo << ":\n" << erros;
    EXPECT_EQ(erros, "");
  }
}

// The must-show case: one finding gives exactly the header and one line.
TEST(ValidarRegras, MissingChangeGivesTheHeaderAndOneLine) {
  Doc d = Limpo(65);
  // Paying 50.00 for 49.90 without any change breaks one rule only. The 321 in the header is the
  // document number from Limpo.
  d.nfe.pag[0].vPag = M("50.00");
  std::string erros;
  EXPECT_FALSE(Validar(d, &erros));
  EXPECT_EQ(erros,
            "Erro(s) nas Regras de negócios da NF-e: 321\r\n"
            "866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
            "nota\r\n");
  // The missing 0.10 is entered on the same document, and the second run has to come out clean
  // with no trace of the first.
  d.nfe.pag.vTroco = M("0.10");
  EXPECT_TRUE(Validar(d, &erros)) << erros;
}

// These messages differ in form, with a trailing space, a missing or doubled prefix, or an item
// number at the end, and they have to stay as they are. Several rules are broken in one document
// to collect them in a single run.
TEST(ValidarRegras, MessagesKeepTheirStoredForm) {
  Doc d = Limpo(65);
  d.ide().cNF = 321;  // the document number itself
  d.ide().idDest = doInterestadual;
  d.ide().finNFe = fnComplementar;
  d.nfe.Retirada.UF = "EX";
  d.nfe.Det[0].Prod.NCM = "2203";
  // cNF is part of the key, so the key is rebuilt after the change.
  d.Chave();
  std::string erros;
  Validar(d, &erros);
  // The line breaks on both sides fix the whole line, including the space before the second one.
  // Searching instead of comparing the full text leaves the order of the findings open.
  EXPECT_NE(erros.find("\r\n897-Rejeição: Código numérico em formato inválido \r\n"), std::string::npos);
  EXPECT_NE(erros.find("\r\n707-NFC-e para operação interestadual ou com o exterior\r\n"), std::string::npos);
  EXPECT_NE(erros.find("\r\n715-Rejeição: Rejeição: NFC-e com finalidade inválida\r\n"), std::string::npos);
  EXPECT_NE(erros.find("\r\n513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF "
                       "retirada = \"EX\"\r\n"),
            std::string::npos);
  EXPECT_NE(erros.find("\r\n777-Rejeição: Obrigatória a informação do NCM completo [nItem: 1]\r\n"),
            std::string::npos);
}

// One change to a clean document and the number of lines that its rule must give. Rows with 0
// lines are the other half of a limit or an exception, and without them a rule that fires too
// often would go unnoticed.
struct Caso {
  const char* nome;
  const char* codigo;
  int modelo;
  std::size_t linhas;  // lines of that code expected (0: the rule passes)
  std::function<void(Doc&)> muda;
};

class Regra : public ::testing::TestWithParam<Caso> {};

TEST_P(Regra, Fires) {
  const Caso& c = GetParam();
  Doc d = Limpo(c.modelo);
  c.muda(d);
  std::string erros;
  // The result of the check is not used, because a change may break other rules too: teSCAN on an
  // NFC-e gives both 570 and 782. Only the lines of the row's own code are counted.
  Validar(d, &erros);
  EXPECT_EQ(Linhas(erros, c.codigo), c.linhas) << erros;
}

// A complementary note must refer to exactly one document: with 0 references rule 254 fires, with
// 2 rule 255. Rows that test something else about the reference pass 1.
void Complementar(Doc& d, int refs) {
  d.ide().finNFe = fnComplementar;
  for (int i = 0; i < refs; ++i) d.ide().NFref.New().refNFe = "x";
}

// Adds an instalment due in June 2024, after the issue date in May, and returns it so that the row
// can still spoil a field. The day has to exist in June, so 1 to 30.
TDupCollectionItem& Dup(Doc& d, int dia, const char* valor) {
  TDupCollectionItem& p = d.nfe.Cobr.Dup.New();
  // The new entry is already in the list when it is counted, so the first one gets 001 and the
  // second 002.
  p.nDup = "00" + std::to_string(d.nfe.Cobr.Dup.Count());
  p.dVenc = EncodeDate(2024, 6, dia);
  p.vDup = M(valor);
  return p;
}

// Rules that apply to both models. The limits are tested on both sides: 30 days after issue still
// pass and 31 do not, and an issue time 300 seconds ahead of the clock passes while 301 does not.
// Version 3.10 is accepted for an NFC-e and 3.00 is not.
const Caso kComuns[] = {
    {"uf_autorizadora", "226", 65, 1, [](Doc& d) { d.uf = 41; }},
    {"emissao_31_dias", "228", 55, 1, [](Doc& d) { d.agora = d.ide().dEmi + 31; }},
    {"emissao_30_dias", "228", 55, 0, [](Doc& d) { d.agora = d.ide().dEmi + 30; }},
    {"versao_300", "701", 65, 1, [](Doc& d) { d.nfe.infNFe.Versao = 3.00; }},
    {"versao_310", "701", 65, 0, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; }},
    {"emissao_futura_301s", "703", 65, 1, [](Doc& d) { d.ide().dEmi = d.agora + 301 * kSeg; }},
    {"emissao_futura_300s", "703", 65, 0, [](Doc& d) { d.ide().dEmi = d.agora + 300 * kSeg; }},
    {"codigo_igual_numero", "897", 65, 1, [](Doc& d) { d.ide().cNF = d.ide().nNF; d.Chave(); }},
    {"codigo_sequencia", "897", 65, 1, [](Doc& d) { d.ide().cNF = 12345678; d.Chave(); }},
};

// Codes, registrations and contingency data. City 3550309 has a wrong check digit, while 4106902
// is correct (410690 gives 18, so 2) but lies outside state 35; this way the digit rule and the
// state rule are tested apart. Rule 558 compares days and not hours: 23:00 on the same day passes
// although the check runs at 14:31, one second past midnight on the next day does not.
const Caso kDocumento[] = {
    {"chave_digito", "253", 65, 1, [](Doc& d) { d.nfe.infNFe.ID.back() = d.nfe.infNFe.ID.back() == '0' ? '1' : '0'; }},
    {"mun_fg_digito", "270", 65, 1, [](Doc& d) { d.ide().cMunFG = 3550309; }},
    {"mun_fg_uf", "271", 65, 1, [](Doc& d) { d.ide().cMunFG = 4106902; }},
    {"scan_sem_contingencia", "570", 65, 1, [](Doc& d) { d.ide().tpEmis = teSCAN; }},
    {"svc_com_normal", "713", 55, 1, [](Doc& d) { d.tpEmis = 7; }},
    {"svc_com_svcrs", "713", 55, 0, [](Doc& d) { d.tpEmis = 7; d.ide().tpEmis = teSVCRS; }},
    {"ambiente", "252", 65, 1, [](Doc& d) { d.ambiente = taProducao; }},
    {"avulsa_contingencia", "370", 55, 1, [](Doc& d) { d.ide().procEmi = peAvulsaFisco; d.ide().tpEmis = teContingencia; }},
    {"avulsa_normal", "370", 55, 0, [](Doc& d) { d.ide().procEmi = peAvulsaContribuinte; }},
    {"justificativa_normal", "556", 55, 1, [](Doc& d) { d.ide().xJust = "Queda de conexao com a SEFAZ"; }},
    {"data_contingencia_normal", "556", 55, 1, [](Doc& d) { d.ide().dhCont = d.agora; }},
    {"sem_justificativa", "557", 55, 1, [](Doc& d) { d.ide().tpEmis = teFSDA; }},
    {"com_justificativa", "557", 55, 0, [](Doc& d) { d.ide().tpEmis = teFSDA; d.ide().xJust = "Queda"; }},
    {"contingencia_amanha", "558", 55, 1, [](Doc& d) { d.ide().dhCont = EncodeDateTime(2024, 5, 11, 0, 0, 1); }},
    {"contingencia_hoje_depois", "558", 55, 0, [](Doc& d) { d.ide().dhCont = EncodeDateTime(2024, 5, 10, 23, 0, 0); }},
    {"contingencia_31_dias", "569", 55, 1, [](Doc& d) { d.ide().dhCont = d.agora - 31; }},
    {"contingencia_zero", "569", 55, 0, [](Doc& d) { d.ide().dhCont = 0; }},
    {"cnpj_emitente", "207", 65, 1, [](Doc& d) { d.nfe.Emit.CNPJCPF = "11.222.333/0001-82"; }},
    {"mun_emitente_digito", "272", 65, 1, [](Doc& d) { d.nfe.Emit.EnderEmit.cMun = 3550309; }},
    {"mun_emitente_uf", "273", 65, 1, [](Doc& d) { d.nfe.Emit.EnderEmit.cMun = 4106902; }},
    {"ie_vazia", "229", 65, 1, [](Doc& d) { d.nfe.Emit.IE = ""; }},
    {"ie_invalida", "209", 65, 1, [](Doc& d) { d.nfe.Emit.IE = "110.042.490.115"; }},
    {"cnpj_dest", "208", 55, 1, [](Doc& d) { d.nfe.Dest.CNPJCPF = "33.000.167/0001-02"; }},
    {"retirada_ex_minusculo", "513", 55, 1, [](Doc& d) { d.nfe.Retirada.UF = "ex"; d.nfe.Retirada.cMun = 3550308; }},
    {"retirada_ex_9999999", "513", 55, 0, [](Doc& d) { d.nfe.Retirada.UF = "EX"; d.nfe.Retirada.cMun = 9999999; }},
    {"retirada_digito", "276", 55, 1, [](Doc& d) { d.nfe.Retirada.UF = "SP"; d.nfe.Retirada.xMun = "SAO PAULO"; d.nfe.Retirada.cMun = 3550309; }},
    {"retirada_uf", "277", 55, 1, [](Doc& d) { d.nfe.Retirada.UF = "SP"; d.nfe.Retirada.cMun = 4106902; }},
    {"retirada_ex_prefixo", "277", 55, 0, [](Doc& d) { d.nfe.Retirada.UF = "EX"; d.nfe.Retirada.cMun = 9999999; }},
    {"entrega_ex", "515", 55, 1, [](Doc& d) { d.nfe.Entrega.UF = "EX"; d.nfe.Entrega.cMun = 3550308; }},
    // Kept as the rule stands: a lower-case "ex" is not "EX" for 515.
    {"entrega_ex_minusculo_passa", "515", 55, 0, [](Doc& d) { d.nfe.Entrega.UF = "ex"; d.nfe.Entrega.cMun = 3550308; }},
    {"entrega_digito", "278", 55, 1, [](Doc& d) { d.nfe.Entrega.UF = "SP"; d.nfe.Entrega.xMun = "SAO PAULO"; d.nfe.Entrega.cMun = 3550309; }},
    {"entrega_uf", "279", 55, 1, [](Doc& d) { d.nfe.Entrega.UF = "SP"; d.nfe.Entrega.cMun = 4106902; }},
    {"transportador_cnpj", "542", 55, 1, [](Doc& d) { d.nfe.Transp.Transporta.CNPJCPF = "11222333000182"; }},
    {"transportador_cpf", "543", 55, 1, [](Doc& d) { d.nfe.Transp.Transporta.CNPJCPF = "123.456.789-00"; }},
    // Kept as the rules stand: 12 or 13 digits are checked as neither.
    {"transportador_13_digitos_cnpj", "542", 55, 0, [](Doc& d) { d.nfe.Transp.Transporta.CNPJCPF = "1122233300018"; }},
    {"transportador_12_digitos_cpf", "543", 55, 0, [](Doc& d) { d.nfe.Transp.Transporta.CNPJCPF = "112223330001"; }},
    {"transportador_sem_uf", "559", 55, 1, [](Doc& d) { d.nfe.Transp.Transporta.IE = "110042490114"; }},
    {"transportador_ie", "544", 55, 1, [](Doc& d) { d.nfe.Transp.Transporta.IE = "110042490115"; d.nfe.Transp.Transporta.UF = "SP"; }},
    {"transportador_ie_ok", "544", 55, 0, [](Doc& d) { d.nfe.Transp.Transporta.IE = "110042490114"; d.nfe.Transp.Transporta.UF = "SP"; }},
    {"autxml_vazio", "325", 55, 1, [](Doc& d) { d.nfe.autXML.New(); }},
    {"autxml_cnpj", "323", 55, 1, [](Doc& d) { d.nfe.autXML.New().CNPJCPF = "11222333000182"; }},
    {"autxml_cpf_ok", "325", 55, 0, [](Doc& d) { d.nfe.autXML.New().CNPJCPF = "123.456.789-09"; }},
};

// Rules for model 55. An instalment due before the issue date breaks both 894 and 867, so that
// change appears once under each code. Due dates may not go backwards, hence 10, 20, 15 is
// refused. Instalments of 50 and 49.99 fall short of 100 and give 851. An adjustment note is
// excused from that comparison.
const Caso kNFe[] = {
    {"devolucao_sem_ref", "321", 55, 1, [](Doc& d) { d.ide().finNFe = fnDevolucao; }},
    {"devolucao_sem_itens", "321", 55, 1, [](Doc& d) { d.ide().finNFe = fnDevolucao; d.nfe.Det.Clear(); }},
    {"devolucao_item_com_chave", "321", 55, 0, [](Doc& d) {
       // A key on the item is enough for a return: rule 321 passes although the document itself
       // refers to nothing.
       d.ide().finNFe = fnDevolucao;
       d.item().DFeReferenciado.chaveAcesso = "35240511222333000181550010000001231123456785";
     }},
    {"saida_30d_1s", "504", 55, 1, [](Doc& d) { d.ide().dSaiEnt = d.agora + 30 + kSeg; }},
    {"saida_30d", "504", 55, 0, [](Doc& d) { d.ide().dSaiEnt = d.agora + 30; }},
    {"saida_atrasada", "505", 55, 1, [](Doc& d) { d.ide().dSaiEnt = d.agora - 31; }},
    {"saida_antes_emissao", "506", 55, 1, [](Doc& d) { d.ide().dSaiEnt = d.ide().dEmi - kSeg; }},
    {"danfe_nfce", "710", 55, 1, [](Doc& d) { d.ide().tpImp = tiNFCe; }},
    {"offline", "711", 55, 1, [](Doc& d) { d.ide().tpEmis = teOffLine; }},
    {"complementar_sem_ref", "254", 55, 1, [](Doc& d) { Complementar(d, 0); }},
    {"complementar_duas_ref", "255", 55, 1, [](Doc& d) { Complementar(d, 2); }},
    {"complementar_cnpj", "269", 55, 1, [](Doc& d) { Complementar(d, 1); d.ide().NFref[0].RefNF.CNPJ = "33000167000101"; }},
    {"complementar_cnpj_produtor", "269", 55, 1, [](Doc& d) { Complementar(d, 1); d.ide().NFref[0].RefNFP.CNPJCPF = "12345678909"; }},
    {"complementar_sem_cnpj", "269", 55, 0, [](Doc& d) { Complementar(d, 1); }},
    {"complementar_uf", "678", 55, 1, [](Doc& d) { Complementar(d, 1); d.ide().NFref[0].RefNF.nNF = 5; d.ide().NFref[0].RefNF.cUF = 41; }},
    {"complementar_uf_ok", "678", 55, 0, [](Doc& d) { Complementar(d, 1); d.ide().NFref[0].RefNF.nNF = 5; d.ide().NFref[0].RefNF.cUF = 35; }},
    {"entrega_domicilio", "794", 55, 1, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; }},
    {"cpf_dest", "237", 55, 1, [](Doc& d) { d.nfe.Dest.CNPJCPF = "123.456.789-00"; }},
    {"interestadual_sem_doc", "721", 55, 1, [](Doc& d) { d.ide().idDest = doInterestadual; d.nfe.Dest.CNPJCPF = " "; }},
    {"estrangeiro_interno", "723", 55, 1, [](Doc& d) { d.nfe.Dest.idEstrangeiro = "AB123"; d.ide().indFinal = cfNao; }},
    {"sem_nome", "724", 55, 1, [](Doc& d) { d.nfe.Dest.xNome = "  "; }},
    {"sem_endereco", "726", 55, 1, [](Doc& d) { d.nfe.Dest.EnderDest.xLgr = ""; }},
    {"mun_dest", "509", 55, 1, [](Doc& d) { d.nfe.Dest.EnderDest.cMun = 3550309; }},
    {"exterior_uf", "727", 55, 1, [](Doc& d) { d.ide().idDest = doExterior; }},
    {"interestadual_ex", "771", 55, 1, [](Doc& d) { d.ide().idDest = doInterestadual; d.nfe.Dest.EnderDest.UF = "EX"; }},
    {"interna_outra_uf", "773", 55, 1, [](Doc& d) { d.nfe.Dest.EnderDest.UF = "PR"; d.ide().indPres = pcInternet; }},
    {"exterior_contribuinte", "790", 55, 1, [](Doc& d) { d.ide().idDest = doExterior; d.nfe.Dest.indIEDest = inContribuinte; }},
    {"nao_contribuinte_sem_consumidor_final", "696", 55, 1, [](Doc& d) { d.ide().indFinal = cfNao; }},
    {"contribuinte_sem_consumidor_final", "696", 55, 0, [](Doc& d) {
       // Rule 696 asks for the final consumer flag only when the recipient is not a contributor,
       // so making the recipient a contributor lifts it.
       d.ide().indFinal = cfNao;
       d.nfe.Dest.indIEDest = inContribuinte;
     }},
    {"exterior_sem_consumidor_final", "696", 55, 0, [](Doc& d) {
       // The recipient is still not a contributor here; the foreign destination alone lifts the
       // rule.
       d.ide().indFinal = cfNao;
       d.ide().idDest = doExterior;
     }},
    {"v310_com_pag", "768", 55, 1, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; }},
    {"v310_sem_regras_400", "864", 55, 0, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; d.ide().indPres = pcPresencialForaEstabelecimento; }},
    {"v400_sem_pag", "769", 55, 1, [](Doc& d) { d.nfe.pag.Clear(); }},
    {"fora_estabelecimento", "864", 55, 1, [](Doc& d) { d.ide().indPres = pcPresencialForaEstabelecimento; }},
    {"interestadual_placa", "868", 55, 1, [](Doc& d) { d.ide().idDest = doInterestadual; d.nfe.Transp.veicTransp.placa = "ABC1D23"; }},
    {"fatura_desconto", "895", 55, 1, [](Doc& d) { d.nfe.Cobr.Fat.vOrig = M("10"); d.nfe.Cobr.Fat.vDesc = M("11"); }},
    {"fatura_liquido", "902", 55, 1, [](Doc& d) { d.nfe.Cobr.Fat.vOrig = M("100"); d.nfe.Cobr.Fat.vLiq = M("99"); }},
    {"parcela_sem_numero", "857", 55, 1, [](Doc& d) { Dup(d, 1, "49.90").nDup = ""; d.nfe.Cobr.Fat.vOrig = M("49.90"); d.nfe.Cobr.Fat.vLiq = M("49.90"); }},
    {"parcela_antes_emissao", "894", 55, 1, [](Doc& d) { Dup(d, 1, "0").dVenc = EncodeDate(2024, 5, 9); }},
    {"parcela_antes_867", "867", 55, 1, [](Doc& d) { Dup(d, 1, "0").dVenc = EncodeDate(2024, 5, 9); }},
    {"parcelas_10_20_15", "867", 55, 1, [](Doc& d) { Dup(d, 10, "0"); Dup(d, 20, "0"); Dup(d, 15, "0"); }},
    {"parcelas_soma_curta", "851", 55, 1, [](Doc& d) { d.nfe.Cobr.Fat.vOrig = M("100"); d.nfe.Cobr.Fat.vLiq = M("100"); Dup(d, 1, "50"); Dup(d, 2, "49.99"); }},
    {"parcelas_soma_curta_vliq0", "851", 55, 1, [](Doc& d) { d.nfe.Cobr.Fat.vOrig = M("100"); Dup(d, 1, "99.99"); }},
    {"parcelas_soma_certa", "851", 55, 0, [](Doc& d) { d.nfe.Cobr.Fat.vOrig = M("100"); Dup(d, 1, "100"); }},
    {"ajuste_sem_cobranca", "851", 55, 0, [](Doc& d) { d.ide().finNFe = fnAjuste; d.nfe.Cobr.Fat.vOrig = M("100"); Dup(d, 1, "1"); }},
};

// Rules for model 65. Home delivery changes several at once: it permits freight and a carrier, but
// then asks for an address (787), a carrier name (786) and a state that allows it (785). An NFC-e
// more than ten minutes old is refused, shown with 601 seconds, unless it was issued offline.
const Caso kNFCe[] = {
    {"contribuinte", "789", 65, 1, [](Doc& d) { d.nfe.Dest.indIEDest = inContribuinte; }},
    {"atrasada_601s", "704", 65, 1, [](Doc& d) { d.ide().dEmi = d.agora - 601 * kSeg; }},
    {"atrasada_offline", "704", 65, 0, [](Doc& d) { d.ide().dEmi = d.agora - 601 * kSeg; d.ide().tpEmis = teOffLine; }},
    {"saida", "705", 65, 1, [](Doc& d) { d.ide().dSaiEnt = d.ide().dEmi; }},
    {"entrada", "706", 65, 1, [](Doc& d) { d.ide().tpNF = tnEntrada; }},
    {"interestadual", "707", 65, 1, [](Doc& d) { d.ide().idDest = doInterestadual; }},
    {"danfe_retrato", "709", 65, 1, [](Doc& d) { d.ide().tpImp = tiRetrato; }},
    {"danfe_mensagem", "709", 65, 0, [](Doc& d) { d.ide().tpImp = tiMsgEletronica; }},
    {"scan", "782", 65, 1, [](Doc& d) { d.ide().tpEmis = teSCAN; }},
    {"svc", "783", 65, 1, [](Doc& d) { d.ide().tpEmis = teSVCAN; }},
    {"finalidade", "715", 65, 1, [](Doc& d) { d.ide().finNFe = fnDevolucao; }},
    {"nao_consumidor", "716", 65, 1, [](Doc& d) { d.ide().indFinal = cfNao; }},
    {"nao_presencial", "717", 65, 1, [](Doc& d) { d.ide().indPres = pcInternet; }},
    {"uf_sem_entrega", "785", 65, 1, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; d.nfe.Emit.EnderEmit.UF = "XX"; }},
    {"uf_com_entrega", "785", 65, 0, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; }},
    {"referencia", "708", 65, 1, [](Doc& d) { d.ide().NFref.New(); }},
    {"iest", "718", 65, 1, [](Doc& d) { d.nfe.Emit.IEST = "123"; }},
    {"domicilio_sem_endereco", "787", 65, 1, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; }},
    {"domicilio_com_endereco", "787", 65, 0, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; d.nfe.Entrega.xLgr = "RUA A"; }},
    {"ie_dest", "729", 65, 1, [](Doc& d) { d.nfe.Dest.IE = "110042490114"; }},
    {"suframa", "730", 65, 1, [](Doc& d) { d.nfe.Dest.ISUF = "123456789"; }},
    {"frete", "753", 65, 1, [](Doc& d) { d.nfe.Transp.modFrete = mfContaEmitente; }},
    {"frete_domicilio", "753", 65, 0, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; d.nfe.Transp.modFrete = mfContaEmitente; }},
    {"transportador", "754", 65, 1, [](Doc& d) { d.nfe.Transp.Transporta.xNome = "TRANSPORTES"; }},
    {"transportador_domicilio", "754", 65, 0, [](Doc& d) {
       // Home delivery is what permits the carrier data. Name and CNPJ are given together, since a
       // CNPJ without a name would break rule 786.
       d.ide().indPres = pcEntregaDomicilio;
       d.nfe.Transp.Transporta.xNome = "TRANSPORTES";
       d.nfe.Transp.Transporta.CNPJCPF = "33000167000101";
     }},
    {"domicilio_sem_nome", "786", 65, 1, [](Doc& d) { d.ide().indPres = pcEntregaDomicilio; d.nfe.Transp.Transporta.CNPJCPF = "33000167000101"; }},
    {"retencao", "755", 65, 1, [](Doc& d) { d.nfe.Transp.retTransp.vServ = M("1"); }},
    {"veiculo", "756", 65, 1, [](Doc& d) { d.nfe.Transp.veicTransp.RNTC = "123"; }},
    {"reboque", "757", 65, 1, [](Doc& d) { d.nfe.Transp.Reboque.New(); }},
    {"vagao", "758", 65, 1, [](Doc& d) { d.nfe.Transp.vagao = "V1"; }},
    {"balsa", "759", 65, 1, [](Doc& d) { d.nfe.Transp.balsa = "B1"; }},
    {"cobranca", "760", 65, 1, [](Doc& d) { d.nfe.Cobr.Fat.nFat = "1"; }},
    {"sem_pagamento", "769", 65, 1, [](Doc& d) { d.nfe.pag.Clear(); }},
    {"compra", "762", 65, 1, [](Doc& d) { d.nfe.compra.xPed = "P1"; }},
    {"cana", "763", 65, 1, [](Doc& d) { d.nfe.cana.safra = "2024"; }},
};

// Rules for single items. The GTIN rows usually fill both barcode fields, because a code in only
// one of them breaks 885 or 886. 7891234567890 is invalid since its check digit would be 5. The
// CFOP is compared by its digits, so 5.405 counts as 5405. A service item, with NCM 00, may have a
// short NCM, and its row clears the product total, the note total and the payment to go with it.
const Caso kItens[] = {
    {"ncm_curto", "777", 65, 1, [](Doc& d) { d.prod().NCM = "2203"; }},
    {"ncm_servico", "777", 55, 0, [](Doc& d) { d.prod().NCM = "00"; d.nfe.Emit.IM = "123"; d.tot().vProd = Currency(); d.tot().vNF = Currency(); d.nfe.pag.Clear(); d.nfe.pag.New().tPag = fpSemPagamento; }},
    {"csosn", "383", 65, 1, [](Doc& d) { d.item().Imposto.ICMS.CSOSN = csosn101; }},
    {"cst", "766", 65, 1, [](Doc& d) { d.item().Imposto.ICMS.CST = cst30; }},
    {"cfop_6102", "725", 65, 1, [](Doc& d) { d.prod().CFOP = "6102"; }},
    {"cfop_vazio", "725", 65, 1, [](Doc& d) { d.prod().CFOP = ""; }},
    // Membership is exact: "510" is not "5101" (a substring search let it through).
    {"cfop_510", "725", 65, 1, [](Doc& d) { d.prod().CFOP = "510"; }},
    {"cfop_5_405", "725", 65, 0, [](Doc& d) { d.prod().CFOP = "5.405"; }},
    {"nao_soma_total", "774", 65, 1, [](Doc& d) { d.prod().IndTot = itNaoSomaTotalNFe; }},
    {"veiculo", "736", 65, 1, [](Doc& d) { d.prod().veicProd.chassi = "9BWZZZ"; }},
    {"arma", "738", 65, 1, [](Doc& d) { d.prod().arma.New(); }},
    {"recopi", "348", 65, 1, [](Doc& d) { d.prod().nRECOPI = "1"; }},
    {"diferimento", "740", 65, 1, [](Doc& d) { d.item().Imposto.ICMS.CST = cst51; }},
    {"partilha", "741", 65, 1, [](Doc& d) { d.item().Imposto.ICMS.CST = cstPart10; }},
    {"ipi", "742", 65, 1, [](Doc& d) { d.item().Imposto.IPI.cEnq = "999"; }},
    {"ii", "743", 65, 1, [](Doc& d) { d.item().Imposto.II.vIOF = M("0.01"); }},
    {"cfop_importacao", "743", 65, 1, [](Doc& d) { d.prod().CFOP = "3102"; }},
    {"pis_st", "746", 65, 1, [](Doc& d) { d.item().Imposto.PISST.qBCProd = M("1"); }},
    {"cofins_st", "749", 65, 1, [](Doc& d) { d.item().Imposto.COFINSST.vAliqProd = M("1"); }},
    {"icms_produto", "528", 55, 1, [](Doc& d) {
       TICMS& i = d.item().Imposto.ICMS;
       // 18 percent of 100.00 is 18.00, and 17.98 is two cents off, which is more than the rule
       // accepts.
       i.CST = cst00; i.vBC = M("100"); i.pICMS = M("18"); i.vICMS = M("17.98");
     }},
    {"icms_produto_tolerancia", "528", 55, 0, [](Doc& d) {
       TICMS& i = d.item().Imposto.ICMS;
       // One cent away from 18.00, the largest difference that still passes.
       i.CST = cst00; i.vBC = M("100"); i.pICMS = M("18"); i.vICMS = M("17.99");
     }},
    {"suframa", "625", 55, 1, [](Doc& d) { d.item().Imposto.ICMS.motDesICMS = mdiSuframa; }},
    {"issqn_sem_im", "530", 55, 1, [](Doc& d) { d.item().Imposto.ISSQN.vBC = M("1"); }},
    {"issqn_municipio", "287", 55, 1, [](Doc& d) { d.item().Imposto.ISSQN.cMunFG = 3550309; d.nfe.Emit.IM = "1"; }},
    {"gtin_invalido", "611", 55, 1, [](Doc& d) { d.prod().cEAN = "7891234567890"; d.prod().cEANTrib = Gtin("789123456789"); }},
    {"gtin_valido", "611", 55, 0, [](Doc& d) { d.prod().cEAN = Gtin("789123456789"); d.prod().cEANTrib = Gtin("789123456789"); }},
    {"gtin_sem_trib", "885", 55, 1, [](Doc& d) { d.prod().cEAN = Gtin("789123456789"); }},
    {"gtin_trib_invalido", "612", 55, 1, [](Doc& d) { d.prod().cEANTrib = "7891234567890"; d.prod().cEAN = Gtin("789123456789"); }},
    {"gtin_trib_sem_gtin", "886", 55, 1, [](Doc& d) { d.prod().cEANTrib = Gtin("789123456789"); }},
    {"gtin_branco", "889", 55, 1, [](Doc& d) { d.prod().cEAN = " "; }},
    {"escala_sem_fabricante", "879", 55, 1, [](Doc& d) { d.prod().indEscala = ieNaoRelevante; }},
    {"fabricante_invalido", "489", 55, 1, [](Doc& d) { d.prod().CNPJFab = "11222333000182"; }},
    {"glp_unidade", "854", 55, 1, [](Doc& d) { TComb& c = d.prod().comb; c.cProdANP = 210203001; c.pGLP = M("100"); }},
    {"glp_kg", "854", 55, 0, [](Doc& d) { TComb& c = d.prod().comb; c.cProdANP = 210203001; c.pGLP = M("100"); d.prod().uTrib = "kg"; }},
    {"fabricacao_futura", "877", 55, 1, [](Doc& d) { d.prod().rastro.New().dFab = d.ide().dEmi + 1; d.prod().rastro[0].dVal = d.ide().dEmi + 2; }},
    {"validade_antes", "870", 55, 1, [](Doc& d) { d.prod().rastro.New().dFab = d.ide().dEmi - 2; d.prod().rastro[0].dVal = d.ide().dEmi - 3; }},
    {"medicamento_sem_rastro", "873", 55, 1, [](Doc& d) { d.prod().med.New().cProdANVISA = "1234567890123"; }},
    {"medicamento_cfop_isento", "873", 55, 0, [](Doc& d) { d.prod().med.New().cProdANVISA = "1234567890123"; d.prod().CFOP = "5922"; }},
    {"glp_percentual_outro", "461", 55, 1, [](Doc& d) { d.prod().comb.cProdANP = 320102001; d.prod().comb.pGNn = M("1"); }},
    {"glp_soma_3333", "855", 55, 1, [](Doc& d) {
       // Three times 33.33 makes 99.99, which is not 100. The unit is set to KG because rule 854
       // asks for it with this product code.
       TComb& c = d.prod().comb; c.cProdANP = 210203001; d.prod().uTrib = "KG";
       c.pGLP = M("33.33"); c.pGNn = M("33.33"); c.pGNi = M("33.33");
     }},
    {"glp_soma_100", "855", 55, 0, [](Doc& d) {
       TComb& c = d.prod().comb; c.cProdANP = 210203001; d.prod().uTrib = "KG";
       // The shares have four decimals and add up to exactly 100.0000.
       c.pGLP = M("33.3333"); c.pGNn = M("33.3333"); c.pGNi = M("33.3334");
     }},
    {"v310_sem_gtin", "889", 55, 0, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; d.prod().cEAN = ""; d.nfe.pag.Clear(); }},
};

// The GS1 prefix table is not part of these rules: no GTIN prefix is
// refused until it is given, so 882 and 884 cannot fire yet.
const Caso kPrefixo[] = {
    {"gtin_prefixo", "882", 55, 1, [](Doc& d) { d.prod().cEAN = Gtin("200123456789"); d.prod().cEANTrib = d.prod().cEAN; }},
    {"gtin_trib_prefixo", "884", 55, 1, [](Doc& d) { d.prod().cEANTrib = Gtin("200123456789"); d.prod().cEAN = d.prod().cEANTrib; }},
};

// Most rows raise one total without changing the item, so the sum no longer agrees. An item that
// does not count towards the total leaves its vProd out of the sum, but its freight is still
// added. For vNF a difference of 0.01 is refused and 0.005 accepted; the payment is moved along in
// those rows. PIS on a service item is compared with the ISSQN totals instead of the ICMS totals.
const Caso kTotais[] = {
    {"interestadual_mesma_uf", "772", 55, 1, [](Doc& d) { d.ide().idDest = doInterestadual; d.nfe.Entrega.UF = "SP"; }},
    {"interestadual_mesma_uf_comb", "772", 55, 0, [](Doc& d) { d.ide().idDest = doInterestadual; d.nfe.Entrega.UF = "SP"; d.prod().comb.UFcons = "PR"; }},
    {"interestadual_v310_comb", "772", 55, 1, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; d.nfe.pag.Clear(); d.ide().idDest = doInterestadual; d.nfe.Entrega.UF = "SP"; d.prod().comb.UFcons = "PR"; }},
    {"vbc", "531", 65, 1, [](Doc& d) { d.tot().vBC = M("1"); }},
    {"vicms", "532", 65, 1, [](Doc& d) { d.tot().vICMS = M("1"); }},
    {"vicmsdeson", "795", 65, 1, [](Doc& d) { d.tot().vICMSDeson = M("1"); }},
    {"vbcst", "533", 65, 1, [](Doc& d) { d.tot().vBCST = M("1"); }},
    {"vst", "534", 65, 1, [](Doc& d) { d.tot().vST = M("1"); }},
    {"vprod", "564", 65, 1, [](Doc& d) { d.tot().vProd = M("49.89"); }},
    {"vfrete", "535", 65, 1, [](Doc& d) { d.tot().vFrete = M("1"); }},
    {"vseg", "536", 65, 1, [](Doc& d) { d.tot().vSeg = M("1"); }},
    {"vdesc", "537", 65, 1, [](Doc& d) { d.tot().vDesc = M("1"); }},
    {"vii", "601", 65, 1, [](Doc& d) { d.tot().vII = M("1"); }},
    {"vipi", "538", 65, 1, [](Doc& d) { d.tot().vIPI = M("1"); }},
    {"vpis", "602", 65, 1, [](Doc& d) { d.tot().vPIS = M("1"); }},
    {"vcofins", "603", 65, 1, [](Doc& d) { d.tot().vCOFINS = M("1"); }},
    {"voutro", "604", 65, 1, [](Doc& d) { d.tot().vOutro = M("1"); }},
    {"vpis_servico", "608", 55, 1, [](Doc& d) { d.prod().NCM = "00"; d.item().Imposto.PIS.vPIS = M("10"); d.tot().vPIS = M("10"); }},
    {"vpis_servico_ok", "608", 55, 0, [](Doc& d) { d.prod().NCM = "00"; d.item().Imposto.PIS.vPIS = M("10"); d.nfe.Total.ISSQNtot.vPIS = M("10"); }},
    {"vcofins_servico", "609", 55, 1, [](Doc& d) { d.nfe.Total.ISSQNtot.vCOFINS = M("1"); }},
    {"vfcp", "861", 65, 1, [](Doc& d) { d.tot().vFCP = M("1"); }},
    {"vfcpst", "862", 55, 1, [](Doc& d) { d.tot().vFCPST = M("1"); }},
    {"vfcpst_nfce", "862", 65, 0, [](Doc& d) { d.tot().vFCPST = M("1"); }},
    {"vfcpstret", "859", 55, 1, [](Doc& d) { d.tot().vFCPSTRet = M("1"); }},
    {"vipidevol", "863", 55, 1, [](Doc& d) { d.tot().vIPIDevol = M("1"); }},
    {"nao_soma_ainda_soma_frete", "535", 55, 1, [](Doc& d) { d.prod().IndTot = itNaoSomaTotalNFe; d.prod().vFrete = M("5"); }},
    {"nao_soma_nao_soma_vprod", "564", 55, 1, [](Doc& d) { d.prod().IndTot = itNaoSomaTotalNFe; }},
    {"vnf_001", "610", 55, 1, [](Doc& d) { d.tot().vNF = M("49.91"); d.nfe.pag[0].vPag = M("49.91"); }},
    {"vnf_0005", "610", 55, 0, [](Doc& d) { d.tot().vNF = M("49.905"); d.nfe.pag[0].vPag = M("49.905"); }},
    {"vnf_com_desonerado", "610", 55, 0, [](Doc& d) {
       // The relief is entered in the item and in the total so that rule 795 agrees. vNF stays at
       // 49.90, and rule 610 accepts it without the 2.00 being deducted.
       d.item().Imposto.ICMS.vICMSDeson = M("2"); d.tot().vICMSDeson = M("2");
     }},
    {"vnf_importacao", "610", 55, 0, [](Doc& d) { d.prod().CFOP = "3102"; d.tot().vNF = M("999"); d.nfe.pag[0].vPag = M("999"); }},
    {"vtottrib", "685", 65, 1, [](Doc& d) { d.tot().vTotTrib = M("1"); }},
};

// The change must equal the payments minus the total: 50.00 - 49.90 = 0.10, so 0.20 is refused.
// Paying too little breaks 865 on an NFC-e but not on an NF-e. In version 3.10 a differing payment
// falls under 767, and 866 does not apply.
const Caso kPagamentos[] = {
    {"nfce_v310", "767", 65, 1, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; d.nfe.pag[0].vPag = M("40"); }},
    {"nfce_v310_sem_866", "866", 65, 0, [](Doc& d) { d.nfe.infNFe.Versao = 3.10; d.nfe.pag[0].vPag = M("60"); }},
    {"sem_pagamento_nfce", "899", 65, 1, [](Doc& d) { d.nfe.pag[0].tPag = fpSemPagamento; d.nfe.pag.New().tPag = fpSemPagamento; }},
    {"pagamento_menor", "865", 65, 1, [](Doc& d) { d.nfe.pag[0].vPag = M("49.80"); }},
    {"pagamento_menor_nfe", "865", 55, 0, [](Doc& d) { d.nfe.pag[0].vPag = M("49.80"); }},
    {"sem_troco", "866", 55, 1, [](Doc& d) { d.nfe.pag[0].vPag = M("50.00"); }},
    {"troco_incorreto", "869", 65, 1, [](Doc& d) { d.nfe.pag[0].vPag = M("50.00"); d.nfe.pag.vTroco = M("0.20"); }},
    {"troco_certo", "869", 65, 0, [](Doc& d) { d.nfe.pag[0].vPag = M("50.00"); d.nfe.pag.vTroco = M("0.10"); }},
    {"devolucao_dois_dinheiro", "871", 55, 2, [](Doc& d) {
       // The reference keeps rule 321 quiet. The clean document already has one cash payment and
       // this adds a second; the rule gives a line for each payment, hence the 2.
       d.ide().finNFe = fnDevolucao; d.ide().NFref.New().refNFe = "x"; d.nfe.pag.New().tPag = fpDinheiro;
     }},
};

// GoogleTest accepts only letters, digits and underscores here, and the names must be unique
// within a suite. The code goes in front, as in r226_uf_autorizadora, so a failing rule can be
// read from the test name and selected with a filter.
auto Nome = [](const ::testing::TestParamInfo<Caso>& info) {
  return std::string("r") + info.param.codigo + "_" + info.param.nome;
};

// All tables run through the same Regra test; the first argument keeps them apart, so two tables
// may use the same row name. A new table has no effect until it gets a line here.
INSTANTIATE_TEST_SUITE_P(Comuns, Regra, ::testing::ValuesIn(kComuns), Nome);
INSTANTIATE_TEST_SUITE_P(Documento, Regra, ::testing::ValuesIn(kDocumento), Nome);
INSTANTIATE_TEST_SUITE_P(NFe, Regra, ::testing::ValuesIn(kNFe), Nome);
INSTANTIATE_TEST_SUITE_P(NFCe, Regra, ::testing::ValuesIn(kNFCe), Nome);
INSTANTIATE_TEST_SUITE_P(Itens, Regra, ::testing::ValuesIn(kItens), Nome);
// GoogleTest compiles suites whose name starts with DISABLED_ but does not run them by default, so
// these rows stay in step with the code and are reported as disabled.
INSTANTIATE_TEST_SUITE_P(DISABLED_PrefixoGTIN, Regra, ::testing::ValuesIn(kPrefixo), Nome);
INSTANTIATE_TEST_SUITE_P(Totais, Regra, ::testing::ValuesIn(kTotais), Nome);
INSTANTIATE_TEST_SUITE_P(Pagamentos, Regra, ::testing::ValuesIn(kPagamentos), Nome);

TEST(ValidarRegras, ItemNumbersCloseEachItemLine) {
  Doc d = Limpo(65);
  TDetCollectionItem& segundo = d.nfe.Det.New();
  // Copies the whole first item over the new one, so the second item is just as clean before the
  // next lines change it.
  segundo = d.item();
  // The number is 3 although this is the second item, which shows that the message takes nItem and
  // not the position in the list.
  segundo.Prod.nItem = 3;
  segundo.Prod.CFOP = "6102";
  // Two items of 49.90 make 99.80. Both totals and the payment follow, so that the CFOP is the
  // only thing left to report.
  d.tot().vProd = M("99.80");
  d.tot().vNF = M("99.80");
  d.nfe.pag[0].vPag = M("99.80");
  std::string erros;
  EXPECT_FALSE(Validar(d, &erros));
  // The whole text is compared: the first item adds no line, and the number stands in brackets at
  // the end of the line it belongs to.
  EXPECT_EQ(erros, "Erro(s) nas Regras de negócios da NF-e: 321\r\n"
                   "725-Rejeição: NFC-e com CFOP inválido [nItem: 3]\r\n");
}

}  // namespace
}  // namespace fiscal::nfe
