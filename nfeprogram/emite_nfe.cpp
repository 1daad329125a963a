/*
 * Turns one stored invoice into the NF-e document held in memory by the data module's component;
 * nothing here signs, sends or writes to the database. MontaNFe does the work in numbered steps:
 * it applies the company's settings, reads the invoice and its items in one read-only transaction,
 * clears the component's notes and fills a single new one. The small functions before it supply
 * the pieces: numeric code, bar code, tax groups, the interstate split and the choice between cash
 * and instalments. Steps depend on earlier ones, such as the payment on the totals and the totals
 * on the items, so their order matters. Reads made through Le may fail with a message and leave
 * blanks, while other errors leave MontaNFe as exceptions.
 */
#include "nfeprogram/emite_nfe.h"

#include "nfeprogram/nfe_config.h"

#include <common/nota_calculo.h>
#include <common/text_helpers.h>
#include <fiscal/nfe/regras_nota.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cctype>
#include <stdexcept>

namespace nfeprogram {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;
namespace sys = platform::sys;
namespace util = platform::util;
namespace pdb = platform::db;
using pdb::Query;

// The destination state's percentage of the rate difference. Years before 2017 share the last
// value, 40, and years from 2019 on give the destination everything.
Currency PercDestinoDoAno(int ano) {
    if (ano >= 2019) return Currency(100);
    if (ano == 2018) return Currency(80);
    if (ano == 2017) return Currency(60);
    return Currency(40);
}

// Reads both rates with one query in a transaction of its own, so it doesn't depend on the
// caller's. A pair of states without a row leaves that rate as PartilhaICMS initialises it. The
// origin's share is the complement, so the two add up to 100: 2018 gives 80 and 20.
PartilhaICMS CalculaPartilhaICMS(pdb::Database& db, const std::string& ufOrigem, const std::string& ufDestino,
                                 int ano) {
    PartilhaICMS p;
    pdb::Transaction t(db, pdb::Isolation::ReadOnlyCommitted);
    pdb::TransactionScope escopo(t);
    Query q(db, t);
    // The destination's internal rate is stored as the row whose origin and destination are the
    // same state, hence the second select. TIPO tells the two rows apart, because a union promises
    // no order.
    q.SetSQL("select 'INTER' TIPO, aliq from icms_inter where uf_ori=:UFORI and uf_dest=:UFDEST\n"
             "union all\n"
             "select 'DEST' TIPO, aliq from icms_inter where uf_ori=:UFDEST2 and uf_dest=:UFDEST3");
    q.ParamByName("UFORI").SetAsString(ufOrigem);
    q.ParamByName("UFDEST").SetAsString(ufDestino);
    q.ParamByName("UFDEST2").SetAsString(ufDestino);
    q.ParamByName("UFDEST3").SetAsString(ufDestino);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // Trimmed because the shorter literal can come back padded to the width of the longer one,
        // and the comparison with INTER decides which rate is set.
        const std::string tipo = util::Trim(q.FieldByName("TIPO").AsString());
        (tipo == "INTER" ? p.AliqInterestadual : p.AliqInternaDestino) = q.FieldByName("ALIQ").AsCurrency();
    }
    q.Close();
    escopo.Commit();
    p.PercDestino = PercDestinoDoAno(ano);
    p.PercOrigem = Currency(100) - p.PercDestino;
    return p;
}

namespace {

// Check digit with weights 2 to 9 from the right, starting again at 2. Remainders 0 and 1 give 0,
// since 11 minus the remainder would need two digits. Expects digits only.
int Modulo11(const std::string& digitos) {
    int soma = 0, peso = 2;
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        soma += (*it - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The weights 1 and 3 alternate from the left, so the result is right only for exactly twelve
// digits; CEANDoProduto pads shorter codes first. For 123456789012 the sum is 92 and the digit 8.
// The outer remainder turns 10 into 0.
int DigitoEAN(const std::string& doze) {
    int soma = 0;
    for (std::size_t i = 0; i < doze.size(); ++i) soma += (doze[i] - '0') * (i % 2 ? 3 : 1);
    return (10 - soma % 10) % 10;
}

bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Series, number and check digit written one after the other, so the same invoice gets the same
// code on every build. Series 1 and number 123 give 1123; its weighted sum is 21, the remainder
// 10, the digit 1, and the code 11231.
int CodigoNumericoNFe(int serie, int numero) {
    const std::string base = std::to_string(serie) + std::to_string(numero);
    const std::string texto = base + std::to_string(Modulo11(base));
    // Series and number may have seven digits together: series 1 fits up to number 999999, and
    // 1000000 raises, which ends MontaNFe.
    if (texto.size() > 8) throw std::out_of_range("'" + texto + "' não cabe no código numérico da NF-e");
    return std::stoi(texto);
}

// A blank code stays blank and a valid 13-digit one passes unchanged. A shorter one gets a check
// digit and leading zeros: 12345 is weighed as 000000012345, sum 33, digit 7, and becomes
// 0000000123457.
std::string CEANDoProduto(const std::string& codigoBarra) {
    const std::string b = util::Trim(codigoBarra);
    if (b.empty()) return {};
    if (b.size() == 13 && SoDigitos(b) && DigitoEAN(b.substr(0, 12)) == b[12] - '0') return b;
    std::string doze = b;
    for (char& c : doze)
        if (!std::isdigit(static_cast<unsigned char>(c))) c = '0';
    // Padding to twelve puts the last digits under the weights they will have in the finished
    // 13-digit code.
    if (doze.size() < 12) doze.insert(0, 12 - doze.size(), '0');
    std::string r = b + std::to_string(DigitoEAN(doze.substr(doze.size() - 12)));
    if (r.size() < 13) r.insert(0, 13 - r.size(), '0');
    return r.substr(0, 13);
}

// Joins the texts with semicolons. A text that holds a semicolon or a double quote is wrapped in
// double quotes with its inner quotes doubled, so the separators stay recognisable: a;b and c
// become "a;b";c. An empty list gives an empty string.
std::string JuntaTextos(const std::vector<std::string>& textos) {
    std::string r;
    for (std::size_t i = 0; i < textos.size(); ++i) {
        const std::string& t = textos[i];
        if (i) r += ";";
        if (t.find(';') == std::string::npos && t.find('"') == std::string::npos) {
            r += t;
            continue;
        }
        r += '"';
        for (char c : t) r += c == '"' ? std::string("\"\"") : std::string(1, c);
        r += '"';
    }
    return r;
}

std::string Moeda(Currency v) { return "R$ " + sys::FormatCurr(",0.00", v); }

// Two or more instalments give one duplicate each, whatever their dates. A single one counts as
// credit only when it falls due after today; with none, or one already due, the result is a cash
// invoice.
Cobranca CobrancaDasParcelas(const std::vector<sys::TDateTime>& vencimentos, sys::TDateTime hoje) {
    Cobranca c;
    if (vencimentos.size() > 1) {
        // Casting to int drops the time of day, so an instalment due today counts as due at any
        // hour.
        c.aPrazo = true;
        c.duplicatas = vencimentos.size();
    } else if (vencimentos.empty() || static_cast<int>(hoje) >= static_cast<int>(vencimentos[0])) {
        c.fatura = true;
    } else {
        c.aPrazo = true;
        c.duplicatas = 1;
    }
    return c;
}

namespace {

std::string Sem(const std::string& s) { return util::Trim(common::RetiraMascara(s)); }

// One read that may fail on its own: rolled back, its message, and the build goes on.
void Le(TDM& dm, const char* erro, const std::function<void(pdb::Transaction&)>& trabalho) {
    // The work fills variables of MontaNFe by reference. After a failure they keep what had been
    // set so far, which for the single-row reads is nothing, and the accessors e, d and tr then
    // answer with empty strings.
    try {
        pdb::Transaction t(dm.IBDatabase(), pdb::Isolation::ReadOnlyCommitted);
        pdb::TransactionScope escopo(t);
        trabalho(t);
        escopo.Commit();
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso(erro);
    }
}

// For codes the build can do without: blank or non-numeric text becomes 0. NumeroObrigatorio is
// the strict counterpart and raises, ending the build.
int NumeroOuZero(const std::string& s) {
    const std::string t = util::Trim(s);
    int n = 0;
    return sys::TryStrToInt(t, n) ? n : 0;
}

int NumeroObrigatorio(const std::string& s) { return sys::StrToInt(util::Trim(s)); }

// Counts characters rather than bytes by skipping UTF-8 continuation bytes: "ação" has six bytes
// and counts as four. The minimum length of the contingency reason is measured this way.
std::size_t Caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Rounds to cents with ties going to the even digit: 0.125 gives 0.12 and 0.135 gives 0.14.
Currency R2(Currency v) { return v.RoundHalfEven(2); }

bool Em(const std::string& v, std::initializer_list<const char*> lista) {
    for (const char* c : lista)
        if (v == c) return true;
    return false;
}

// One row of the item query in MontaNFe. Quantities, values, CFOP and the ICMS CST come from the
// stored item; description, NCM, CEST, CSOSN, the PIS, COFINS and IPI CSTs, the FCP rate and the
// IBPT rate come from the product as it is now, so a later change to the product shows in a
// rebuilt document. usaCsosn comes from the CFOP.
struct ItemNota {
    std::string codPro, cfop, cst, unidade, subTrib, descCupom, ncm, barra, cest, csosn, cstPis, cstCofins, cstIpi,
        usaCsosn;
    Currency quant, unit, desconto, frete, aliq, base, icms, vrAgregado, baseSt, valorSt, aliqIpi, valorIpi, bcPis,
        aliqPis, valorPis, bcCofins, aliqCofins, valorCofins, fcp, ibpt;
};

// Runs a query whose parameters are already bound and copies its rows, so the query can be closed
// before the items are processed. The column names must match the SELECT in MontaNFe: a new field
// has to be added in both places.
std::vector<ItemNota> LeItens(Query& q) {
    std::vector<ItemNota> r;
    q.Open();
    for (; !q.Eof(); q.Next()) {
        auto s = [&](const char* n) { return q.FieldByName(n).AsString(); };
        auto v = [&](const char* n) { return q.FieldByName(n).AsCurrency(); };
        ItemNota i;
        i.codPro = util::Trim(s("COD_PRO"));
        i.cfop = util::Trim(s("COD_CFO"));
        i.cst = util::Trim(s("CST"));
        i.unidade = util::Trim(s("UNIDADE"));
        i.subTrib = util::Trim(s("SUB_TRIBUTARIA"));
        i.descCupom = s("DESC_CUPOM");
        i.ncm = util::Trim(s("COD_NCM"));
        // Kept untrimmed here, since CEANDoProduto trims it.
        i.barra = s("CODIGO_BARRA_PRO");
        i.cest = util::Trim(s("CEST"));
        i.csosn = util::Trim(s("CSOSN"));
        i.cstPis = util::Trim(s("CST_PIS"));
        i.cstCofins = util::Trim(s("CST_COFINS"));
        i.cstIpi = util::Trim(s("CST_IPI"));
        i.usaCsosn = util::Trim(s("USA_CSOSN"));
        i.quant = v("QUANT");
        i.unit = v("UNIT");
        i.desconto = v("DESCONTO");
        i.frete = v("FRETE");
        i.aliq = v("ALIQ");
        i.base = v("BASE_CALCULO");
        i.icms = v("VALOR_ICMS");
        i.vrAgregado = v("VR_AGREGADO");
        i.baseSt = v("BASE_SUBTRIB");
        i.valorSt = v("VALOR_SUBTRIB");
        i.aliqIpi = v("ALIQ_IPI");
        i.valorIpi = v("VALOR_IPI");
        i.bcPis = v("BC_PIS");
        i.aliqPis = v("ALIQ_PIS");
        i.valorPis = v("VALOR_PIS");
        i.bcCofins = v("BC_COFINS");
        i.aliqCofins = v("ALIQ_COFINS");
        i.valorCofins = v("VALOR_COFINS");
        i.fcp = v("FCP");
        i.ibpt = v("ALIQ_IBPT_NAC");
        r.push_back(i);
    }
    q.Close();
    return r;
}

// Runs one of the library's text-to-enumeration functions, which report through the ok flag, and
// raises when the text is unknown. MontaNFe does not catch this, so one item with a bad tax code
// stops the whole document, with the type and the text in the message.
template <class T, class F>
T Converte(F f, const std::string& s, const char* tipo) {
    bool ok = false;
    const T v = f(ok, s);
    if (!ok) throw std::invalid_argument(std::string("Valor string inválido para ") + tipo + ": " + s);
    return v;
}

std::string Porcento(Currency v) { return sys::FormatCurr("0.00", v); }

// ICMS, PIS, COFINS and IPI of one item; the FCP texts of infAdProd.
void Impostos(nfe::TDetCollectionItem& d, const ItemNota& it, Currency total, std::vector<std::string>& fcp) {
    nfe::TICMS& icms = d.Imposto.ICMS;
    icms.orig = dfe::oeNacional;
    const Currency cem(100);
    // The choice between CST and CSOSN is made for each item from its CFOP's USA_CSOSN, not from
    // the company.
    if (it.usaCsosn != "S") {
        // A three-digit code carries the origin in front, so 010 becomes 10. The origin itself is
        // set separately above.
        const std::string cst = it.cst.size() >= 2 ? it.cst.substr(it.cst.size() - 2) : it.cst;
        icms.CST = Converte<dfe::TCSTIcms>(dfe::StrToCSTIcms, cst, "TCSTIcms");
        icms.modBC = nfe::dbiPrecoTabelado;
        icms.pICMS = it.aliq;
        icms.vICMS = it.icms;
        icms.vBC = it.base;
        // The FCP fields are filled only for CSTs listed here. A base of 1000.00 at 2 percent
        // gives 20.00.
        if (it.fcp > Currency() && Em(cst, {"00", "10", "20", "51", "70", "90"})) {
            icms.vBCFCP = icms.vBC;
            icms.pFCP = it.fcp;
            icms.vFCP = R2(icms.vBC * it.fcp / cem);
        }
        if (it.subTrib == "S") {
            icms.modBCST = nfe::dbisPrecoTabelado;
            icms.pICMSST = it.vrAgregado;
            icms.vICMSST = it.valorSt;
            icms.vBCST = it.baseSt;
            if (it.fcp > Currency() && Em(cst, {"10", "30", "70", "90"})) {
                icms.vBCFCPST = icms.vBCST;
                icms.pFCPST = it.fcp;
                // The item's own FCP is taken off the substitution amount: a substitution base of
                // 1500.00 at 2 percent is 30.00, less the 20.00 above leaves 10.00. CST 30 has no
                // own FCP, so nothing is deducted there.
                icms.vFCPST = R2(icms.vBCST * it.fcp / cem - icms.vFCP);
            }
        }
    } else {
        icms.CSOSN = Converte<dfe::TCSOSNIcms>(dfe::StrToCSOSNIcms, it.csosn, "TCSOSNIcms");
        // In the CSOSN branch only 900 declares the item's own ICMS; for other codes those fields
        // stay untouched.
        if (it.csosn == "900") {
            icms.modBC = nfe::dbiPrecoTabelado;
            icms.pICMS = it.aliq;
            icms.vICMS = it.icms;
            icms.vBC = it.base;
        }
        if (it.subTrib == "S") {
            icms.modBCST = nfe::dbisPrecoTabelado;
            icms.pICMSST = it.vrAgregado;
            icms.vICMSST = it.valorSt;
            icms.vBCST = it.baseSt;
            if (it.fcp > Currency() && Em(it.csosn, {"201", "202", "203", "900"})) {
                icms.vBCFCPST = icms.vBCST;
                icms.pFCPST = it.fcp;
                // Nothing is deducted here, because this branch never sets an own FCP.
                icms.vFCPST = R2(icms.vBCST * it.fcp / cem);
            }
        }
    }
    // These lines go back to the caller, which joins them into the item's additional information.
    // An amount that rounds to zero writes no line.
    if (icms.vFCP > Currency())
        fcp.push_back("BASE CALC. FCP: " + Moeda(icms.vBCFCP) + " % " + Porcento(icms.pFCP) + " = " + Moeda(icms.vFCP));
    if (icms.vFCPST > Currency())
        fcp.push_back("BASE CALC. FCPST: " + Moeda(icms.vBCFCPST) + " % " + Porcento(icms.pFCPST) + " = " +
                      Moeda(icms.vFCPST));
    d.Imposto.PIS.CST = Converte<dfe::TCSTPis>(dfe::StrToCSTPis, it.cstPis, "TCSTPis");
    d.Imposto.PIS.vBC = it.bcPis;
    d.Imposto.PIS.pPIS = it.aliqPis;
    d.Imposto.PIS.vPIS = it.valorPis;
    d.Imposto.COFINS.CST = Converte<dfe::TCSTCofins>(dfe::StrToCSTCofins, it.cstCofins, "TCSTCofins");
    d.Imposto.COFINS.vBC = it.bcCofins;
    d.Imposto.COFINS.pCOFINS = it.aliqCofins;
    d.Imposto.COFINS.vCOFINS = it.valorCofins;
    d.Imposto.IPI.CST = Converte<nfe::TpcnCstIpi>(nfe::StrToCstIpi, it.cstIpi, "TpcnCstIpi");
    if (it.aliqIpi > Currency()) {
        // A CST without IPI (IPINT) has no rate or base; its value is the stored one (0 for a
        // note saved under that CST).
        const bool tributado = common::notas::IpiTributado(it.cstIpi);
        d.Imposto.IPI.pIPI = tributado ? it.aliqIpi : Currency();
        d.Imposto.IPI.vIPI = it.valorIpi;
        // The base is the goods value handed in by MontaNFe, quantity times price, without the
        // item's freight or discount.
        d.Imposto.IPI.vBC = tributado ? total : Currency();
    } else {
        d.Imposto.IPI.pIPI = d.Imposto.IPI.vIPI = d.Imposto.IPI.vBC = Currency();
    }
}

// "NFe" + 44 digits as the reversal's key column may hold it: the 44 digits.
std::string ChaveReferenciada(const std::string& chave) {
    // The prefix is cut only when the length is exactly 47, that is 3 plus 44. Text of another
    // length is returned merely trimmed.
    std::string c = util::Trim(chave);
    if (c.size() == 47 && c.compare(0, 3, "NFe") == 0) c = c.substr(3);
    return c;
}

}  // namespace

// Needs the session's company and the technical responsible to be loaded beforehand. Raises when
// the invoice doesn't exist, a mandatory number or tax code can't be read, the numeric code is too
// long or contingency data is missing. An exception after step 4 leaves a partly filled note in
// the component, so the note may be used only when this returns normally.
void MontaNFe(TDM& dm, int codNf) {
    // 1. The company's set-up; a failure there leaves the previous one.
    ConfiguraNFe(dm);
    auto& comp = dm.NFe().OrviNFe1;
    auto& conf = comp.Configuracoes();
    const auto& s = dm.sessao;
    dm.GaranteConexao();
    pdb::Database& db = dm.IBDatabase();
    // Only the value P selects production; other text means the test environment. The result
    // decides both the CSRT and tpAmb.
    const bool producao =
        util::Trim(pdb::QueryString(db, "SELECT AMBIENTE_DANFE FROM PARAMETROS WHERE COD_EMP = :E", {{"E", s.CodEmp}})) ==
        "P";

    // Contingency forms carry their reason and time, from the settings.
    std::string justificativa;
    sys::TDateTime entradaContingencia = 0;
    if (conf.Geral().FormaEmissao != dfe::teNormal) {
        justificativa = util::Trim(dm.LeIni(kIni, "NFe", "JUSTIFICATIVA_CONTINGENCIA"));
        const std::string quando = util::Trim(dm.LeIni(kIni, "NFe", "DATAHORA_CONTINGENCIA"));
        // A failed conversion resets the time to 0, so the check below rejects an unreadable time
        // just like a missing one.
        if (!quando.empty() && !sys::TryStrToDateTime(quando, entradaContingencia)) entradaContingencia = 0;
        // Checked before the component's notes are cleared, so a refusal here leaves the previous
        // note in place.
        if (Caracteres(justificativa) < 15 || entradaContingencia <= 0)
            throw std::runtime_error(
                "Emissão em contingência: informe a justificativa (mínimo de 15 caracteres) e a data e hora de "
                "entrada em contingência (dovuzazodav.ini [NFe] JUSTIFICATIVA_CONTINGENCIA e DATAHORA_CONTINGENCIA)");
    }

    // This transaction stays open to the end because qnf keeps supplying header fields in almost
    // every later step. Reads that are allowed to fail go through Le in transactions of their own,
    // so their rollback can't end this one.
    pdb::Transaction aux(db, pdb::Isolation::ReadOnlyCommitted);
    pdb::TransactionScope escopoAux(aux);
    Query qnf(db, aux);
    qnf.SetSQL("SELECT * FROM NOTA_FISCAL WHERE COD_NF = :CODNF");
    qnf.ParamByName("CODNF").SetAsInteger(codNf);
    qnf.Open();
    if (qnf.Eof()) throw std::runtime_error("Nota fiscal " + std::to_string(codNf) + " não encontrada");
    // Gives the field on the invoice's single row; it works only while qnf is open and has not
    // moved on.
    auto nf = [&](const char* n) -> pdb::Field& { return qnf.FieldByName(n); };
    Query qitens(db, aux);
    // ORDER BY I.ORDEM fixes the item numbers in the document and also which item comes first, and
    // the first item decides the issuer's tax regime. An item without an ICMS group or CFOP row is
    // kept by the left joins, while the product row is required.
    qitens.SetSQL(
        "SELECT I.COD_PRO, I.COD_CFO, I.CST, I.QUANT, I.UNIT, I.UNIDADE, I.DESCONTO, I.FRETE, I.ALIQ, I.BASE_CALCULO, "
        "I.VALOR_ICMS, I.SUB_TRIBUTARIA, I.VR_AGREGADO, I.BASE_SUBTRIB, I.VALOR_SUBTRIB, I.ALIQ_IPI, I.VALOR_IPI, "
        "I.BC_PIS, I.ALIQ_PIS, I.VALOR_PIS, I.BC_COFINS, I.ALIQ_COFINS, I.VALOR_COFINS, P.DESC_CUPOM, P.COD_NCM, "
        "P.CODIGO_BARRA_PRO, P.CEST, P.CSOSN, P.CST_PIS, P.CST_COFINS, P.CST_IPI, P.FCP, P.ALIQ_IBPT_NAC, C.USA_CSOSN "
        "FROM ITENS_NOTA_FISCAL I JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = "
        "I.COD_GRP LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO WHERE I.COD_NF = :CODNF ORDER BY I.ORDEM");
    qitens.ParamByName("CODNF").SetAsInteger(codNf);
    const std::vector<ItemNota> itens = LeItens(qitens);

    // 2.
    std::vector<std::string> nomesCfop;
    Le(dm, "erro ao buscar os cfops", [&](pdb::Transaction& t) {
        Query q(db, t);
        q.SetSQL("SELECT DISTINCT(I.COD_CFO) CFOP, C.NOME_CFO FROM ITENS_NOTA_FISCAL I   INNER JOIN CFOP C          ON "
                 "(I.COD_CFO = C.COD_CFO) WHERE I.COD_NF = :CODNF    ORDER BY I.COD_CFO");
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.Open();
        for (; !q.Eof(); q.Next()) nomesCfop.push_back(q.FieldByName("NOME_CFO").AsString());
    });

    // 3.
    std::optional<pdb::Row> emp, dest, tra;
    Le(dm, "erro buscandos dados da empresa", [&](pdb::Transaction& t) {
        emp = pdb::QueryRow(t,
                            "SELECT RAZAO_EMP, FANTASIA_EMP, END_EMP, BAI_EMP, CID_EMP, CEP_EMP, EST_EMP, CNPJ_EMP, "
                            "INSC_EMP, TEL_EMP, CODIGO_MUNICIPIO, NUMERO_EMP, TIPO_EMP, CNPJ_CONTADOR, CPF_CONTADOR "
                            "FROM EMPRESA WHERE COD_EMP = :E",
                            {{"E", s.CodEmp}});
    });
    const int codCli = nf("COD_CLI").AsInteger();
    // A customer code of 1 or more makes the customer the recipient; otherwise it is the supplier.
    // Both queries rename their columns to the same names, so the code below reads either one
    // through d. A column added to one must be added to the other.
    const bool cliente = codCli >= 1;
    Le(dm, "erro buscandos dados do cliente/fornecedor", [&](pdb::Transaction& t) {
        if (cliente)
            dest = pdb::QueryRow(t,
                                 "SELECT NOME_CLI NOME, ENDRES_CLI ENDERECO, DOC_CLI DOC, BAIRES_CLI BAIRRO, CIDRES_CLI "
                                 "CIDADE, ESTRES_CLI UF, CEPRES_CLI CEP, TELRES_CLI FONE, CNPJ_CLI CNPJ, CODIGO_IBGE, "
                                 "FJ_CLI FJ, NUMRES_CLI NUMERO, INSC_ESTADUAL IE FROM CLIENTE WHERE COD_CLI = :C",
                                 {{"C", codCli}});
        else
            dest = pdb::QueryRow(t,
                                 "SELECT RAZAO_FOR NOME, END_FOR ENDERECO, '' DOC, BAI_FOR BAIRRO, CID_FOR CIDADE, "
                                 "EST_FOR UF, CEP_FOR CEP, TEL_FOR FONE, CNPJ_FOR CNPJ, CODIGO_IBGE, FJ_FOR FJ, "
                                 "NUM_FOR NUMERO, INSC_FOR IE FROM FORNECEDOR WHERE COD_FOR = :C",
                                 {{"C", nf("COD_FOR").AsInteger()}});
    });
    Le(dm, "erro buscandos dados da transportadora", [&](pdb::Transaction& t) {
        tra = pdb::QueryRow(t,
                            "SELECT NOME_TRA, END_TRA, CID_TRA, EST_TRA, CNPJ_TRA, INSC_TRA, PLACA_TRA, UF_PLACA_TRA "
                            "FROM TRANSPORTADORA WHERE COD_TRA = :T",
                            {{"T", nf("COD_TRA").AsInteger()}});
    });
    auto e = [&](const char* c) { return emp ? (*emp)[c].AsString() : std::string(); };
    auto d = [&](const char* c) { return dest ? (*dest)[c].AsString() : std::string(); };
    auto tr = [&](const char* c) { return tra ? (*tra)[c].AsString() : std::string(); };

    // 4.
    comp.NotasFiscais.Clear();
    nfe::TNFe& n = comp.NotasFiscais.Add().NFe;
    nfe::TIde& ide = n.Ide;

    // 5. The technical responsible, always.
    const auto& rt = dm.ResponsavelTecnico;
    n.infRespTec.CNPJ = Sem(rt.CNPJ);
    n.infRespTec.xContato = rt.NomeContato;
    n.infRespTec.email = rt.Email;
    n.infRespTec.fone = util::OnlyNumbers(rt.Telefone);
    const CSRT csrt = CSRTDoAmbiente(dm, producao);
    conf.RespTec().IdCSRT = csrt.Id;
    conf.RespTec().CSRT = csrt.Token;

    // 6.
    const int tipo = nf("TIPO_NOTA_FISCAL").AsInteger();
    const std::string ufEmp = util::Trim(e("EST_EMP"));
    const std::string ufDest = util::Trim(d("UF"));
    const bool interestadual = ufDest != ufEmp;
    ide.nNF = nf("NUMERO_NOTA_NF").AsInteger();
    // A series that is not a number raises. Series and number must both be set before the numeric
    // code is derived from them.
    ide.serie = NumeroObrigatorio(nf("SERIE_NOTA").AsString());
    ide.modelo = 55;
    ide.cNF = CodigoNumericoNFe(ide.serie, ide.nNF);
    ide.natOp = nfe::NaturezaOperacao(nomesCfop);
    const sys::TDateTime dataEmissao = nf("DATA_EMISSAO_NF").AsDateTime();
    ide.dSaiEnt = nf("DATA_SAIDA_NF").AsDateTime();
    // The clock's time at the moment of building, so building the same invoice again gives another
    // exit time.
    ide.hSaiEnt = sys::Now();
    ide.indPres = nfe::pcPresencial;
    ide.idDest = interestadual ? nfe::doInterestadual : nfe::doInterna;
    // Types 3 and 7 are returns. Types above 4 are entries, so 3 is an outgoing return and 7 an
    // incoming one. Step 15 depends on this purpose to choose the payment.
    ide.finNFe = tipo == 3 || tipo == 7 ? nfe::fnDevolucao : nfe::fnNormal;
    ide.tpNF = tipo > 4 ? nfe::tnEntrada : nfe::tnSaida;
    ide.tpAmb = producao ? dfe::taProducao : dfe::taHomologacao;
    // Provisional: step 14 sets it again once the instalments are known.
    ide.indPag = nfe::ipVista;
    ide.verProc = "MVNFe 4.00";
    const std::string mun = util::Trim(e("CODIGO_MUNICIPIO"));
    // The first two digits of the municipality code are the state's code: 3550308 gives 35.
    ide.cUF = NumeroOuZero(mun.substr(0, 2));
    ide.cMunFG = NumeroOuZero(mun);
    // The issuing time on the state's clock (the stored value is the day only).
    dfe::ConfigurarFusoHorario(conf.WebServices().TimeZoneConf);
    // Uses cUF, so the state code has to be set before this.
    ide.dEmi = nfe::DataHoraEmissaoNota(dataEmissao, ide.cUF);
    const std::string tipoCliente = util::UpperCase(util::Trim(nf("TIPO_CLIENTE").AsString()));
    bool consumidorFinal = tipoCliente == "F";
    // The text is filled only in contingency, and the check at the top has then made sure of the
    // time as well, so one test covers both fields.
    if (!justificativa.empty()) {
        ide.xJust = justificativa;
        ide.dhCont = entradaContingencia;
    }
    if (tipo == 6) {
        ide.NFref.New().refNFe = ChaveReferenciada(nf("CHAVE_NFE_ESTORNO").AsString());
        n.InfAdic.infAdFisco = "NF Referenciada : " + nf("INFO_ESTORNO").AsString();
    }

    // 7.
    const std::string contador = Sem(e("CNPJ_CONTADOR")).empty() ? Sem(e("CPF_CONTADOR")) : Sem(e("CNPJ_CONTADOR"));
    if (!contador.empty()) n.autXML.New().CNPJCPF = contador;

    // 8.
    nfe::TEmit& emit = n.Emit;
    // The first item stands for the whole document; an invoice without items counts as normal
    // regime. The result also switches the interstate difference on or off in step 9.
    emit.CRT = !itens.empty() && itens[0].usaCsosn == "S" ? nfe::crtSimplesNacional : nfe::crtRegimeNormal;
    emit.CNPJCPF = Sem(e("CNPJ_EMP"));
    emit.IE = Sem(e("INSC_EMP"));
    emit.xNome = e("RAZAO_EMP");
    emit.xFant = e("FANTASIA_EMP");
    // Digits only: the layout refuses a phone with its punctuation.
    emit.EnderEmit.fone = util::OnlyNumbers(e("TEL_EMP"));
    emit.EnderEmit.xLgr = e("END_EMP");
    emit.EnderEmit.nro = e("NUMERO_EMP");
    emit.EnderEmit.xCpl = "";
    emit.EnderEmit.xBairro = e("BAI_EMP");
    // The strict conversion is where a failed or empty company read ends the build, after having
    // passed as blanks until now. The recipient's municipality and postcode below are lenient and
    // become 0.
    emit.EnderEmit.cMun = NumeroObrigatorio(mun);
    emit.EnderEmit.xMun = e("CID_EMP");
    emit.EnderEmit.UF = ufEmp;
    emit.EnderEmit.CEP = NumeroObrigatorio(Sem(e("CEP_EMP")));
    emit.EnderEmit.cPais = 1058;
    emit.EnderEmit.xPais = "BRASIL";
    nfe::TDest& de = n.Dest;
    de.CNPJCPF = Sem(d("CNPJ"));
    de.xNome = d("NOME");
    de.EnderDest.fone = util::OnlyNumbers(d("FONE"));
    de.EnderDest.xLgr = d("ENDERECO");
    de.EnderDest.nro = d("NUMERO");
    de.EnderDest.xCpl = "";
    de.EnderDest.xBairro = d("BAIRRO");
    de.EnderDest.cMun = NumeroOuZero(d("CODIGO_IBGE"));
    de.EnderDest.xMun = d("CIDADE");
    de.EnderDest.UF = ufDest;
    de.EnderDest.CEP = NumeroOuZero(Sem(d("CEP")));
    de.EnderDest.cPais = 1058;
    de.EnderDest.xPais = "BRASIL";
    const std::string pessoa = util::Trim(d("FJ"));
    // A customer who is a natural person is identified by DOC; other recipients use the state
    // registration.
    const std::string inscricao = Sem(cliente && pessoa == "F" ? d("DOC") : d("IE"));
    // The answer may differ from the consumidorFinal passed in, so indFinal must be taken from the
    // result and not from the local variable.
    const InscricaoDestino insc = InscricaoDoDestinatario(inscricao, interestadual, consumidorFinal);
    de.indIEDest = insc.indIEDest;
    de.IE = insc.IE;
    ide.indFinal = insc.consumidorFinal ? nfe::cfConsumidorFinal : nfe::cfNao;

    // 9.
    const PartilhaICMS partilha = CalculaPartilhaICMS(db, ufEmp, ufDest, sys::YearOf(sys::Now()));
    const bool difal = interestadual && emit.CRT != nfe::crtSimplesNacional;

    // 10.
    const Currency cem(100);
    nfe::TICMSTot& tot = n.Total.ICMSTot;
    Currency somaDesc, somaFCP, somaFCPST, somaTrib, somaFCPUF, somaUFDest, somaUFRemet;
    int nItem = 0;
    for (const ItemNota& it : itens) {
        nfe::TDetCollectionItem& det = n.Det.New();
        nfe::TProd& p = det.Prod;
        p.nItem = ++nItem;
        p.cProd = it.codPro;
        p.cEAN = p.cEANTrib = CEANDoProduto(it.barra);
        p.xProd = it.descCupom;
        p.NCM = it.ncm;
        p.CEST = it.cest;
        p.CFOP = it.cfop;
        p.uCom = p.uTrib = it.unidade;
        p.qCom = p.qTrib = it.quant;
        p.vUnCom = p.vUnTrib = it.unit.ToDouble();
        // The goods in cents, as the invoice stored its totals (vProd = qCom × vUnCom).
        const Currency total = common::notas::MercadoriaDoItem(it.quant, it.unit);
        p.vProd = total;
        p.vDesc = R2(it.desconto);
        p.vFrete = R2(it.frete);
        // The approximate tax burden: a rate of 13.45 on goods of 200.00 gives 26.90.
        det.Imposto.vTotTrib = R2(it.ibpt * total / cem);
        std::vector<std::string> fcp;
        Impostos(det, it, total, fcp);
        det.infAdProd = JuntaTextos(fcp);
        if (difal) {
            nfe::TICMSUFDest& u = det.Imposto.ICMSUFDest;
            // The base is the goods value alone, and the FCP rate is a fixed 2 percent, not the
            // product's.
            u.vBCUFDest = u.vBCFCPUFDest = total;
            u.pFCPUFDest = Currency(2);
            u.pICMSUFDest = partilha.AliqInternaDestino;
            u.pICMSInter = partilha.AliqInterestadual;
            u.pICMSInterPart = partilha.PercDestino;
            u.vFCPUFDest = R2(total * Currency(2) / cem);
            // For goods of 1000.00 with 18 percent inside the destination and 12 between the
            // states, the difference is 60.00. In 2018 it splits into 48.00 and 12.00; from 2019
            // on the destination gets all 60.00. Rounding happens only on the two shares.
            const Currency dif = total * partilha.AliqInternaDestino / cem - total * partilha.AliqInterestadual / cem;
            u.vICMSUFDest = R2(dif * partilha.PercDestino / cem);
            u.vICMSUFRemet = R2(dif * partilha.PercOrigem / cem);
            somaFCPUF += u.vFCPUFDest;
            somaUFDest += u.vICMSUFDest;
            somaUFRemet += u.vICMSUFRemet;
        }
        if (s.TipoEmp == 0 && s.ReformaFiscalAtiva) {
            det.Imposto.IBSCBS.CST = dfe::cst410;
            det.Imposto.IBSCBS.cClassTrib = "410999";
        }
        // The sums add the amounts already rounded on each item, so they match what the items
        // declare.
        somaDesc += p.vDesc;
        somaFCP = R2(somaFCP + det.Imposto.ICMS.vFCP);
        somaFCPST = R2(somaFCPST + det.Imposto.ICMS.vFCPST);
        somaTrib += det.Imposto.vTotTrib;
    }

    // 11.
    std::vector<std::string> referencias;
    {
        Query q(db, aux);
        // Receipts of sales that the invoice's items came from. DISTINCT keeps a sale with several
        // items from being referenced more than once.
        q.SetSQL("SELECT DISTINCT V.CHAVE_NFCE FROM VENDAS V JOIN ITENS_NOTA_FISCAL I ON I.VEN_COD_VEN = V.COD_VEN "
                 "AND V.COD_EMP = :E WHERE I.COD_NF = :CODNF AND V.CHAVE_NFCE IS NOT NULL");
        q.ParamByName("E").SetAsInteger(s.CodEmp);
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.Open();
        for (; !q.Eof(); q.Next()) ide.NFref.New().refNFe = util::Trim(q.Fields(0).AsString());
        // Closed so that the same query object can take the second statement.
        q.Close();
        q.SetSQL("SELECT CHAVE, ECF, COO FROM NOTA_FISCAL_REF WHERE COD_NF = :CODNF AND COD_EMP = :E ORDER BY ORDEM");
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.ParamByName("E").SetAsInteger(s.CodEmp);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const std::string chave = q.Fields(0).IsNull() ? std::string() : util::Trim(q.Fields(0).AsString());
            const int coo = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            // A key takes precedence. A row without one counts as a coupon only when it has a
            // positive COO, and a row with neither is passed over. Only keys from this table are
            // also repeated in the additional information.
            if (!chave.empty()) {
                ide.NFref.New().refNFe = chave;
                referencias.push_back("NF referenciada: " + chave);
            } else if (coo > 0) {
                // A fiscal-printer coupon (the invoice form's "Importar TXT").
                auto& ecf = ide.NFref.New().RefECF;
                ecf.modelo = nfe::ECFModRef2D;
                ecf.nECF = util::Trim(q.Fields(1).AsString());
                ecf.nCOO = std::to_string(coo);
            }
        }
        q.Close();
    }

    // 12.
    tot.vBC = nf("BASE_CALCULO_ICMS_NF").AsCurrency();
    tot.vICMS = nf("VALOR_ICMS_NF").AsCurrency();
    tot.vBCST = nf("BASE_SUBST_NF").AsCurrency();
    tot.vST = nf("VALOR_SUBST_NF").AsCurrency();
    tot.vProd = nf("VALOR_TOTAL_PROD_NF").AsCurrency();
    tot.vFrete = nf("VALOR_FRETE_NF").AsCurrency();
    tot.vSeg = nf("VALOR_SEGURO_NF").AsCurrency();
    tot.vOutro = nf("OUTRAS_DESPESAS_NF").AsCurrency();
    tot.vIPI = nf("VALOR_IPI_NF").AsCurrency();
    tot.vPIS = nf("VALOR_PIS").AsCurrency();
    tot.vCOFINS = nf("VALOR_COFINS").AsCurrency();
    tot.vDesc = R2(somaDesc);
    tot.vFCP = somaFCP;
    tot.vFCPST = somaFCPST;
    tot.vTotTrib = R2(somaTrib);
    const Currency totalNota = nf("VALOR_TOTAL_NF").AsCurrency();
    // The stored total is raised by the FCP on substitution; the own FCP is not added.
    tot.vNF = R2(totalNota + somaFCPST);
    tot.vFCPUFDest = somaFCPUF;
    tot.vICMSUFDest = somaUFDest;
    tot.vICMSUFRemet = somaUFRemet;
    // Insurance and other expenses exist only in the header. They must be spread over the items
    // before the totals are taken from the items, or their shares would not be there to count.
    nfe::RepartirPelosItens(n, tot.vSeg, &nfe::TProd::vSeg);
    nfe::RepartirPelosItens(n, tot.vOutro, &nfe::TProd::vOutro);
    // What the document declares is what its items carry.
    nfe::TotalizarPelosItens(n);

    // 13.
    n.Transp.modFrete = nfe::ModalidadeFreteNota(nf("FRETE_CONTA_NF").AsString());
    // Without freight, neither the carrier nor the volumes are written, even if the invoice has
    // them.
    if (n.Transp.modFrete != nfe::mfSemFrete) {
        nfe::TTransporta& t = n.Transp.Transporta;
        t.xNome = tr("NOME_TRA");
        t.IE = Sem(tr("INSC_TRA"));
        t.xEnder = tr("END_TRA");
        t.UF = util::Trim(tr("EST_TRA"));
        t.xMun = tr("CID_TRA");
        t.CNPJCPF = Sem(tr("CNPJ_TRA"));
        n.Transp.veicTransp.placa = Sem(tr("PLACA_TRA"));
        n.Transp.veicTransp.UF = util::Trim(tr("UF_PLACA_TRA"));
        nfe::TVolCollectionItem& v = n.Transp.Vol.New();
        v.qVol = NumeroOuZero(nf("QUANTIDADE_NF").AsString());
        v.esp = util::Trim(nf("ESPECIE_NF").AsString());
        v.marca = util::Trim(nf("MARCA_NF").AsString());
        v.nVol = util::Trim(nf("NUMERO_NF").AsString());
        v.pesoL = nf("PESO_LIQUIDO_NF").AsCurrency();
        v.pesoB = nf("PESO_BRUTO_NF").AsCurrency();
    }

    // 14.
    struct Parcela {
        std::string numero;
        sys::TDateTime vencimento;
        Currency valor;
    };
    std::vector<Parcela> parcelas;
    {
        Query q(db, aux);
        q.SetSQL("SELECT PARCELA, VENCIMENTO, VALOR FROM FATURAS_NOTAS_FISCAIS WHERE COD_NF = :CODNF ORDER BY "
                 "VENCIMENTO, PARCELA");
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.Open();
        for (; !q.Eof(); q.Next())
            parcelas.push_back({util::Trim(q.FieldByName("PARCELA").AsString()), q.FieldByName("VENCIMENTO").AsDateTime(),
                                q.FieldByName("VALOR").AsCurrency()});
        q.Close();
    }
    std::vector<sys::TDateTime> vencimentos;
    // Same order as parcelas, so index i means the same instalment in both.
    for (const auto& p : parcelas) vencimentos.push_back(p.vencimento);
    // Today's date matters: an invoice with a single instalment due tomorrow is on credit when
    // built today and a cash sale when built tomorrow.
    const Cobranca cob = CobrancaDasParcelas(vencimentos, sys::Date());
    ide.indPag = cob.aPrazo ? nfe::ipPrazo : nfe::ipVista;
    if (cob.fatura) {
        n.Cobr.Fat.nFat = std::to_string(ide.nNF);
        n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = totalNota;
        n.Cobr.Fat.vDesc = Currency();
    }
    // duplicatas is 0, 1 for a single instalment, or the number of instalments, so parcelas[i]
    // stays within range.
    for (std::size_t i = 0; i < cob.duplicatas; ++i) {
        auto& dup = n.Cobr.Dup.New();
        dup.nDup = nfe::NumeroDuplicata(i);
        dup.dVenc = parcelas[i].vencimento;
        dup.vDup = parcelas[i].valor;
    }

    // 15. A return declares no payment (the authority refuses a value with means 90).
    auto& pag = n.pag.New();
    if (ide.finNFe == nfe::fnDevolucao) {
        pag.tPag = nfe::fpSemPagamento;
        pag.vPag = Currency();
    } else {
        // Repeats the choice made in step 14, which therefore has to come first. The amount below
        // is likewise read after the totals have been settled from the items.
        pag.indPag = ide.indPag;
        pag.tPag = cob.aPrazo ? nfe::fpCreditoLoja : nfe::fpDinheiro;
        pag.vPag = tot.vNF;
    }

    // 16.
    std::vector<std::string> textos{"Valor Aproximado dos Tributos: " + Moeda(tot.vTotTrib) + " ( Fonte: IBPT )"};
    textos.insert(textos.end(), referencias.begin(), referencias.end());
    const std::string infCompl = nf("INF_COMPL_NF").AsString();
    // When the session has a digest, it is put before the invoice's own text, separated by a
    // carriage return, and both count as one text for the join.
    textos.push_back(s.Md5ArquivosPAF.empty() ? infCompl : "MD-5:" + s.Md5ArquivosPAF + "\r" + infCompl);
    if (tot.vFCP > Currency()) textos.push_back("TOTAL FCP: " + Moeda(tot.vFCP));
    if (tot.vFCPST > Currency()) textos.push_back("TOTAL FCPST: " + Moeda(tot.vFCPST));
    n.InfAdic.infCpl = JuntaTextos(textos);
    // Closed only now because the complementary information just above was still read from it.
    // Leaving earlier through an exception skips the commit, which loses nothing as the
    // transaction only reads.
    qnf.Close();
    escopoAux.Commit();
}

}  // namespace nfeprogram
