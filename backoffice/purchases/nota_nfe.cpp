/*
 * Builds and sends the electronic invoice of a stored note. EmiteNFe checks the right and the
 * company's settings, reads the note with its items, fills one document in the component's list,
 * then generates, signs and validates it, sends it unless the emission form is DPEC, and writes
 * key and protocol back. The header and item queries stay open on the auxiliary transaction while
 * the other reads and writes run on the default one, mostly through Bloco, which turns a failure
 * into a message and a false result. Other failures, such as a note not found or an unknown ICMS
 * code, leave as exceptions. The component is shared state: its settings must be loaded before
 * they are read, and its list is emptied before and after use.
 */
#include <backoffice/base/liga.h>
#include <backoffice/purchases/nota_nfe.h>

#include <backoffice/purchases/nota_cadastro.h>
#include <common/nota_calculo.h>
#include <common/table_register.h>
#include <common/text_helpers.h>
#include <fiscal/nfe/regras_nota.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <optional>
#include <random>
#include <stdexcept>

namespace backoffice::purchases {

namespace nfe = ::fiscal::nfe;
namespace dfe = ::fiscal::dfe;
namespace util = platform::util;
using platform::db::Query;
using platform::sys::Currency;

std::string NaturezaOperacao(const std::vector<std::string>& nomesCfop) { return nfe::NaturezaOperacao(nomesCfop); }

// The trimmed length alone decides: 13 characters pass as they are, while a code of 8 or 14, or
// none at all, gives an empty string.
std::string CEANDoCodigo(const std::string& codigoBarra) {
    const std::string b = util::Trim(codigoBarra);
    return b.size() == 13 ? b : std::string();
}

nfe::TpcnModalidadeFrete ModalidadeFrete(const std::string& freteConta) { return nfe::ModalidadeFreteNota(freteConta); }

// Returns the message to show, or nullopt when the text is accepted; exactly 15 characters pass.
std::optional<std::string> RecusaJustificativa(const std::string& justificativa) {
    // Counted in characters as typed (UTF-8), blanks included.
    std::size_t n = 0;
    // UTF-8 continuation bytes have the bits 10xxxxxx and are skipped, so each character counts
    // once: "ção" is 5 bytes but adds 3.
    for (unsigned char c : justificativa) n += (c & 0xC0) != 0x80;
    if (n < 15) return std::string("A justificativa deve ter no minimo 15 caracteres!");
    return std::nullopt;
}

// Draws until the code differs from the note's number, so `sorteio` must vary: one that kept
// giving the note's own number would loop forever.
int CodigoNumerico(int numeroNota, const std::function<std::uint32_t()>& sorteio) {
    for (;;) {
        // The remainder keeps at most eight digits, 0 to 99999999: a draw of 100000123 gives 123,
        // which is drawn again when the note is number 123.
        const int c = static_cast<int>(sorteio() % 100000000u);
        if (c != numeroNota) return c;
    }
}

// True only for an answer that refuses the document. EmiteNFe then clears the stored identifier,
// so a status wrongly added to the refusals would lose the identifier of a note that may still be
// authorised.
bool StatusRejeicao(int cStat) {
    switch (cStat) {
        case 0:                                // no answer
        case 100: case 150:                    // authorised
        case 110: case 205: case 301: case 302: case 303:  // denied
        case 103: case 104: case 105:          // batch received, processed, in process
            return false;
        default:
            // A status below 200 that is not listed is no refusal either: 108 gives false, 225
            // gives true.
            return cStat >= 200;
    }
}

namespace {

std::string Campo(Query& q, const char* nome) { return q.FieldByName(nome).AsString(); }
// Trimmed, for values that are compared, converted or tested for emptiness; Campo gives the text
// as stored, blanks included.
std::string Aparado(Query& q, const char* nome) { return util::Trim(q.FieldByName(nome).AsString()); }
std::string Digitos(const std::string& s) { return util::OnlyNumbers(s); }

// A number the layout needs; a non-number leaves as an exception.
int Numero(const std::string& texto, const char* oque) {
    const std::string t = util::Trim(texto);
    int n = 0;
    if (!platform::sys::TryStrToInt(t, n)) throw std::runtime_error("'" + t + "' não é um número válido (" + oque + ")");
    return n;
}

// The numbers of an address, each read on its own so that one at fault
// neither stops the others nor hides what is really missing.
class CamposNumericos {
public:
    // `dono` is placed after the field's name in each message, so "da empresa" gives "CEP da
    // empresa não informado".
    explicit CamposNumericos(std::string dono) : dono_(std::move(dono)) {}
    // An optional field: empty stays 0.
    int Opcional(const std::string& texto, const char* oque) { return Le(texto, oque, false); }
    // Also returns 0 for a missing or invalid value; the fault is only noted, so the result counts
    // only once Confere has passed.
    int Obrigatorio(const std::string& texto, const char* oque) { return Le(texto, oque, true); }
    // Raised once every field was read, naming each one at fault.
    void Confere() const {
        // Must be called after the last field: nothing else raises the faults gathered, and
        // without it they would be lost.
        if (!faltas_.empty()) throw std::runtime_error(faltas_);
    }

private:
    int Le(const std::string& texto, const char* oque, bool obrigatorio) {
        const std::string t = util::Trim(texto);
        int n = 0;
        if (t.empty() && !obrigatorio) return 0;
        if (t.empty())
            Falta(std::string(oque) + " " + dono_ + " não informado");
        else if (!platform::sys::TryStrToInt(t, n))
            Falta(std::string(oque) + " " + dono_ + " inválido: '" + t + "'");
        return n;
    }
    // Faults are joined in reading order with a carriage return, so one message shows them all.
    void Falta(const std::string& m) { faltas_ += (faltas_.empty() ? "" : "\r") + m; }
    std::string dono_, faltas_;
};

// One database block of the data module: the default transaction committed
// and started, the work, committed; a failure rolls back and shows its message.
bool Bloco(ModuloNFe& m, const AmbienteNFe& amb, const std::string& erro, const std::function<void(Query&)>& trabalho) {
    // Declared outside the try so that the handler can roll back; it is still null there when
    // getting the database or its transaction was what failed.
    platform::db::Transaction* t = nullptr;
    try {
        platform::db::Database& db = m.Banco();
        t = &db.DefaultTransaction();
        // Work left pending on the default transaction is committed here, so a later failure of
        // this block cannot undo it. Do not call Bloco in the middle of a change that must be
        // undone as a whole.
        if (t->InTransaction()) t->Commit();
        t->StartTransaction();
        Query q(db);
        trabalho(q);
        q.Close();
        t->Commit();
        return true;
    } catch (const std::exception& e) {
        // Rolled back before the message, so no transaction stays open while the user reads it.
        // The false result stops nothing by itself; the caller has to test it.
        if (t && t->InTransaction()) t->Rollback();
        // The block's own text, then what was really wrong.
        const std::string causa = e.what();
        if (amb.mensagem) amb.mensagem(causa.empty() ? erro : erro + "\r" + causa);
        return false;
    }
}

// One item row copied out of the query. The tax codes stay as stored text and are converted in
// Impostos; `total` is computed, not read.
struct Item {
    int cfop = 0, codPro = 0;
    std::string cst, unidade, subTrib, nome, ncm, barra, csosn, orig, cstPis, cstCofins, cstIpi, usaCsosn;
    Currency quant, unit, desconto, frete, aliq, base, icms, reducao, baseSt, valorSt, aliqIpi, valorIpi;
    Currency bcPis, aliqPis, valorPis, bcCofins, aliqCofins, valorCofins, total;
};

// An unknown code throws instead of falling back to a default, so the document never carries a tax
// situation the note did not state.
dfe::TCSTIcms CstIcms(const std::string& s) {
    bool ok = false;
    const auto v = dfe::StrToCSTIcms(ok, s);
    if (!ok) throw std::runtime_error("Valor string inválido para TCSTIcms: " + s);
    return v;
}
dfe::TCSOSNIcms Csosn(const std::string& s) {
    bool ok = false;
    const auto v = dfe::StrToCSOSNIcms(ok, s);
    if (!ok) throw std::runtime_error("Valor string inválido para TCSOSNIcms: " + s);
    return v;
}
dfe::TOrigemMercadoria Origem(const std::string& s) {
    bool ok = false;
    // An empty origin is read as "0"; any other text the conversion does not know is refused.
    const auto v = dfe::StrToOrigemMercadoria(ok, s.empty() ? "0" : s);
    if (!ok) throw std::runtime_error("Valor string inválido para TOrigemMercadoria: " + s);
    return v;
}

void Impostos(nfe::TDetCollectionItem& d, const Item& it) {
    nfe::TICMS& icms = d.Imposto.ICMS;
    const std::string cst = util::Trim(it.cst);
    // The flag comes from the item's CFOP through a LEFT JOIN, so an item without a matching CFOP
    // has it empty and takes the CST branch.
    if (util::Trim(it.usaCsosn) != "S") {
        // The first character of the stored CST is the origin.
        icms.orig = Origem(cst.size() >= 3 ? cst.substr(0, 1) : "0");
        // "160" gives origin 1 and CST 60; a two-character "60" has no origin digit, so it is used
        // whole with origin 0.
        icms.CST = CstIcms(cst.size() >= 3 ? cst.substr(1, 2) : cst);
        icms.modBC = nfe::dbiValorOperacao;
        icms.pICMS = it.aliq;
        icms.vICMS = it.icms;
        icms.vBC = it.base;
        icms.pRedBC = it.reducao;
    } else {
        icms.CSOSN = Csosn(util::Trim(it.csosn));
        icms.orig = Origem(util::Trim(it.orig));
        // Only CSOSN 900 takes the item's own ICMS rate, value and base; under the other codes
        // those stored amounts stay out of the document, which the totalling from the items later
        // reflects.
        if (util::Trim(it.csosn) == "900") {
            icms.modBC = nfe::dbiValorOperacao;
            icms.pICMS = it.aliq;
            icms.vICMS = it.icms;
            icms.vBC = it.base;
        }
    }
    // Tax substitution is added after either branch, since it depends on the item's own flag and
    // not on whether CST or CSOSN is used.
    if (util::Trim(it.subTrib) == "S") {
        icms.modBCST = nfe::dbisPrecoTabelado;
        icms.vBCST = it.baseSt;
        icms.vICMSST = it.valorSt;
        icms.pICMSST = it.aliq;
    }
    bool ok = false;
    d.Imposto.PIS.CST = dfe::StrToCSTPis(ok, util::Trim(it.cstPis));
    d.Imposto.PIS.vBC = it.bcPis;
    d.Imposto.PIS.pPIS = it.aliqPis;
    d.Imposto.PIS.vPIS = it.valorPis;
    d.Imposto.COFINS.CST = dfe::StrToCSTCofins(ok, util::Trim(it.cstCofins));
    d.Imposto.COFINS.vBC = it.bcCofins;
    d.Imposto.COFINS.pCOFINS = it.aliqCofins;
    d.Imposto.COFINS.vCOFINS = it.valorCofins;
    d.Imposto.IPI.CST = nfe::StrToCstIpi(ok, util::Trim(it.cstIpi));
    // A rate of zero or less clears all three amounts, even when the item has a stored IPI value.
    if (it.aliqIpi <= Currency()) {
        d.Imposto.IPI.pIPI = d.Imposto.IPI.vIPI = d.Imposto.IPI.vBC = Currency();
    } else {
        // A CST without IPI (IPINT) has no rate or base; its value is the stored one (0 for a
        // note computed under that CST), so the document never differs from its note.
        const bool tributado = common::notas::IpiTributado(it.cstIpi);
        // With goods of 200.00, a rate of 10 and a stored value of 20.00, a taxed CST declares 10,
        // 20.00 and a base of 200.00; an untaxed one declares rate 0, base 0 and the stored value.
        d.Imposto.IPI.pIPI = tributado ? it.aliqIpi : Currency();
        d.Imposto.IPI.vIPI = it.valorIpi;
        d.Imposto.IPI.vBC = tributado ? it.total : Currency();
    }
}

struct Duplicata {
    platform::sys::TDateTime vencimento = 0;
    Currency valor;
};

// The SQL must be set and its parameters bound beforehand, and must select VENCTO_CTR and
// VALOR_CTR. The rows keep the query's order, which later numbers the instalments; the query is
// closed so the caller can give it new SQL.
std::vector<Duplicata> LeDuplicatas(Query& q) {
    std::vector<Duplicata> r;
    q.Open();
    for (; !q.Eof(); q.Next())
        r.push_back({q.FieldByName("VENCTO_CTR").AsDateTime(), q.FieldByName("VALOR_CTR").AsCurrency()});
    q.Close();
    return r;
}

}  // namespace

// `fiscal` owns the component and `amb` supplies what the surroundings decide: messages,
// justification, random source and printing. Each of these callbacks may be left empty. The early
// exits happen before the document list is touched.
void EmiteNFe(ModuloNFe& m, TDMFiscal& fiscal, int codNf, const AmbienteNFe& amb) {
    // Whatever route called it, an NF-e is issued only under the invoice's right.
    if (!m.Acesso(kAcessoNota, "I")) {
        if (amb.mensagem) amb.mensagem(common::kSemPermissao);
        return;
    }
    // A reference, not a copy: the settings ConfiguraNFe loads next are the ones read through
    // `comp` further down.
    nfe::TOrviNFe& comp = fiscal.OrviNFe1;
    // 1. The company's settings; nothing is signed or sent with another company's.
    if (!fiscal.ConfiguraNFe()) {
        if (amb.mensagem) amb.mensagem("Erro ao buscar os parâmetros");
        return;
    }
    // Without the state the services are not known; the send would end with nothing said.
    std::string uf;
    // On false the message was already shown by Bloco, so the return adds none.
    if (!Bloco(m, amb, "Erro ao buscar os parâmetros", [&](Query& q) {
            q.SetSQL("SELECT ESTADO_NFE FROM PARAMETROS WHERE COD_EMP = :EMP");
            q.ParamByName("EMP").SetAsInteger(m.CodEmp());
            q.Open();
            if (!q.Eof()) uf = Aparado(q, "ESTADO_NFE");
        }))
        return;
    if (uf.empty()) {
        if (amb.mensagem) amb.mensagem("Estado (UF) da NF-e não informado nas configurações da empresa");
        return;
    }
    // Without the company's regime its items' ICMS groups would be refused by the schema, naming a tag.
    std::optional<nfe::TpcnCRT> regime;
    if (!Bloco(m, amb, "erro buscandos dados da empresa", [&](Query& q) {
            q.SetSQL("SELECT TIPO_EMP FROM EMPRESA WHERE COD_EMP = :EMP");
            q.ParamByName("EMP").SetAsInteger(m.CodEmp());
            q.Open();
            // Thrown inside the block, so it reaches the user as Bloco's message and the
            // transaction is rolled back.
            if (q.Eof()) throw std::runtime_error("Empresa " + std::to_string(m.CodEmp()) + " não encontrada");
            const auto& tipo = q.FieldByName("TIPO_EMP");
            // The null flag is passed apart from the value, so a company without a type is not
            // taken for one of type 0.
            regime = nfe::RegimeDoTipoEmpresa(tipo.IsNull(), tipo.IsNull() ? 0 : tipo.AsInteger());
        }))
        return;
    if (!regime) {
        if (amb.mensagem) amb.mensagem(nfe::kRegimeNaoInformado);
        return;
    }
    comp.SSL().SetPastaCertificados(platform::sys::ProgramFolder() + "Certificados/");
    std::string justificativa;
    bool dpec = false;
    const dfe::TOrviTipoEmissao forma = comp.Configuracoes().Geral().FormaEmissao;
    if (forma == dfe::teNormal) {
        // cleared for a normal emission
    } else if (forma == dfe::teContingencia || forma == dfe::teSCAN || forma == dfe::teDPEC || forma == dfe::teFSDA) {
        // Asked before anything of the note is read, so giving up here leaves no query or
        // transaction of this emission open.
        justificativa = amb.justificativa ? amb.justificativa() : std::string();
        // An empty answer, or no callback to ask with, ends the emission without a message; a text
        // that is merely too short is refused with one.
        if (justificativa.empty()) return;
        if (auto recusa = RecusaJustificativa(justificativa)) {
            if (amb.mensagem) amb.mensagem(*recusa);
            return;
        }
        // DPEC still goes through generation, signature and validation; only the sending step is
        // skipped.
        dpec = forma == dfe::teDPEC;
    }

    // 2. The invoice and its items.
    Query qnf(m.Banco(), m.Auxiliar());
    Query qitens(m.Banco(), m.Auxiliar());
    // Bloco commits the default transaction again and again, so the two queries run on the
    // auxiliary one, which no block touches, and can be read across those commits.
    if (m.Auxiliar().InTransaction()) m.Auxiliar().Commit();
    m.Auxiliar().StartTransaction();
    qnf.SetSQL("SELECT * FROM NOTA_FISCAL WHERE COD_NF = :CODNF");
    qnf.ParamByName("CODNF").SetAsInteger(codNf);
    qnf.Open();
    if (qnf.Eof()) throw std::runtime_error("Nota fiscal " + std::to_string(codNf) + " não encontrada");
    // A code left null or blank on the item falls back to the product's. The *_DOC aliases are
    // needed because I.* already brings columns of the same names. ORDEM fixes the item numbering
    // of the document.
    qitens.SetSQL(
        "SELECT I.*, P.NOME_PRO, P.COD_NCM, P.CODIGO_BARRA_PRO, P.ORIG, C.USA_CSOSN, "
        "COALESCE(NULLIF(TRIM(I.CSOSN), ''), P.CSOSN) AS CSOSN_DOC, "
        "COALESCE(NULLIF(TRIM(I.CST_PIS), ''), P.CST_PIS) AS CST_PIS_DOC, "
        "COALESCE(NULLIF(TRIM(I.CST_COFINS), ''), P.CST_COFINS) AS CST_COFINS_DOC, "
        "COALESCE(NULLIF(TRIM(I.CST_IPI), ''), P.CST_IPI) AS CST_IPI_DOC FROM ITENS_NOTA_FISCAL I "
        "JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP "
        "LEFT JOIN CFOP C ON C.COD_CFO = I.COD_CFO WHERE I.COD_NF = :CODNF ORDER BY I.ORDEM");
    qitens.ParamByName("CODNF").SetAsInteger(codNf);
    qitens.Open();
    std::vector<Item> itens;
    for (; !qitens.Eof(); qitens.Next()) {
        Item it;
        it.cfop = qitens.FieldByName("COD_CFO").AsInteger();
        it.codPro = qitens.FieldByName("COD_PRO").AsInteger();
        it.cst = Campo(qitens, "CST");
        it.unidade = Campo(qitens, "UNIDADE");
        it.subTrib = Campo(qitens, "SUB_TRIBUTARIA");
        it.nome = Campo(qitens, "NOME_PRO");
        it.ncm = Campo(qitens, "COD_NCM");
        it.barra = Campo(qitens, "CODIGO_BARRA_PRO");
        // The codes the note carries; a note stored without them (older ones) declares its product's.
        it.csosn = Campo(qitens, "CSOSN_DOC");
        it.orig = Campo(qitens, "ORIG");
        it.cstPis = Campo(qitens, "CST_PIS_DOC");
        it.cstCofins = Campo(qitens, "CST_COFINS_DOC");
        it.cstIpi = Campo(qitens, "CST_IPI_DOC");
        it.usaCsosn = Campo(qitens, "USA_CSOSN");
        auto v = [&](const char* n) { return qitens.FieldByName(n).AsCurrency(); };
        it.quant = v("QUANT");
        it.unit = v("UNIT");
        it.desconto = v("DESCONTO");
        it.frete = v("FRETE");
        it.aliq = v("ALIQ");
        it.base = v("BASE_CALCULO");
        it.icms = v("VALOR_ICMS");
        it.reducao = v("REDUCAO_ICMS");
        it.baseSt = v("BASE_SUBTRIB");
        it.valorSt = v("VALOR_SUBTRIB");
        it.aliqIpi = v("ALIQ_IPI");
        it.valorIpi = v("VALOR_IPI");
        it.bcPis = v("BC_PIS");
        it.aliqPis = v("ALIQ_PIS");
        it.valorPis = v("VALOR_PIS");
        it.bcCofins = v("BC_COFINS");
        it.aliqCofins = v("ALIQ_COFINS");
        it.valorCofins = v("VALOR_COFINS");
        // The goods in cents, as the invoice stored its totals (vProd = qCom × vUnCom).
        it.total = common::notas::MercadoriaDoItem(it.quant, it.unit);
        // Half-even rounding to cents: 0.125 becomes 0.12 and 0.135 becomes 0.14.
        it.desconto = it.desconto.RoundHalfEven(2);
        it.frete = it.frete.RoundHalfEven(2);
        itens.push_back(it);
    }
    // Reads the open header row on every call, so `qnf` must stay open until the last use of `nf`,
    // the complementary information.
    auto nf = [&](const char* n) -> platform::db::Field& { return qnf.FieldByName(n); };
    const int numero = nf("NUMERO_NOTA_NF").AsInteger();
    const int codCli = nf("COD_CLI").AsInteger();
    const int codFor = nf("COD_FOR").AsInteger();
    const int codTra = nf("COD_TRA").AsInteger();
    const Currency totalNota = nf("VALOR_TOTAL_NF").AsCurrency();

    // 3. Operation nature.
    std::vector<std::string> nomes;
    // DISTINCT makes items sharing a CFOP contribute its name once, and the order by code keeps
    // the resulting text the same from one emission to the next.
    Bloco(m, amb, "erro ao buscar os cfops", [&](Query& q) {
        q.SetSQL("SELECT DISTINCT I.COD_CFO, C.NOME_CFO FROM ITENS_NOTA_FISCAL I JOIN CFOP C ON C.COD_CFO = I.COD_CFO "
                 "WHERE I.COD_NF = :CODNF ORDER BY I.COD_CFO");
        q.ParamByName("CODNF").SetAsInteger(codNf);
        q.Open();
        for (; !q.Eof(); q.Next()) nomes.push_back(Campo(q, "NOME_CFO"));
    });

    // 4. One document in the list.
    comp.NotasFiscais.Clear();
    // `n` and `ide` refer to the document inside the list, so filling them fills what is later
    // signed and sent. As the list was just emptied, this document is also the one at index 0 used
    // below.
    nfe::TNFe& n = comp.NotasFiscais.Add().NFe;
    nfe::TIde& ide = n.Ide;

    // 5. Identification, technical responsible and issuer.
    const TResponsavelTecnico& rt = m.ResponsavelTecnico();
    if (rt.Ativar) {
        n.infRespTec.CNPJ = Digitos(rt.CNPJ);
        n.infRespTec.xContato = rt.NomeContato;
        n.infRespTec.email = rt.Email;
        n.infRespTec.fone = Digitos(rt.Telefone);
    }
    ide.natOp = NaturezaOperacao(nomes);
    if (!justificativa.empty()) {
        ide.xJust = justificativa;
        // Provisional, by the station's clock: the state is not known yet. It is replaced once the
        // company block has given cUF.
        ide.dhCont = platform::sys::Now();
    }
    ide.nNF = numero;
    std::function<std::uint32_t()> sorteio = amb.sorteio;
    // Declared outside the lambda, which holds it by reference and is called after this line. A
    // `sorteio` given by the caller takes precedence, which allows a repeatable code.
    std::random_device rd;
    if (!sorteio) sorteio = [&rd] { return static_cast<std::uint32_t>(rd()); };
    ide.cNF = CodigoNumerico(numero, sorteio);
    ide.modelo = 55;
    // A series that is not a number throws out of EmiteNFe, as this runs outside any block.
    ide.serie = Numero(nf("SERIE_NOTA").AsString(), "série");
    // Kept aside because turning it into an issuing time needs the state, read further down.
    const platform::sys::TDateTime dataEmissao = nf("DATA_EMISSAO_NF").AsDateTime();
    ide.dSaiEnt = nf("DATA_SAIDA_NF").AsDateTime();
    ide.tpAmb = comp.Configuracoes().WebServices().Ambiente;
    // Types above 4 are entries, so of the two returns type 3 goes out as an exit and type 7 as an
    // entry.
    ide.tpNF = nf("TIPO_NOTA_FISCAL").AsInteger() > 4 ? nfe::tnEntrada : nfe::tnSaida;
    // Cash until proven otherwise: it changes to instalments only if receivables are found, and
    // the payment group below reads the result.
    ide.indPag = nfe::ipVista;
    ide.verProc = "1.0.0.0";
    // Types 3 and 7 are returns: the purpose the service checks, with the notes they return.
    const int tipoNota = nf("TIPO_NOTA_FISCAL").AsInteger();
    if (tipoNota == NotaDevolucao || tipoNota == kNotaDevolucaoEntrada) {
        ide.finNFe = nfe::fnDevolucao;
        Bloco(m, amb, "erro ao buscar as notas referenciadas", [&](Query& q) {
            q.SetSQL("SELECT CHAVE FROM NOTA_FISCAL_REF WHERE COD_NF = :CODNF AND CHAVE IS NOT NULL ORDER BY ORDEM");
            q.ParamByName("CODNF").SetAsInteger(codNf);
            q.Open();
            // The SQL drops null keys; the test here drops those that are blank after trimming, so
            // no empty reference is added.
            for (; !q.Eof(); q.Next())
                if (const std::string k = util::Trim(q.Fields(0).AsString()); !k.empty()) ide.NFref.New().refNFe = k;
        });
    }
    Bloco(m, amb, "erro buscandos dados da empresa", [&](Query& q) {
        q.SetSQL("SELECT * FROM EMPRESA WHERE COD_EMP = :EMP");
        q.ParamByName("EMP").SetAsInteger(m.CodEmp());
        q.Open();
        if (q.Eof()) throw std::runtime_error("Empresa " + std::to_string(m.CodEmp()) + " não encontrada");
        const std::string mun = Aparado(q, "CODIGO_MUNICIPIO");
        CamposNumericos numeros("da empresa");
        // The first two digits of the IBGE municipality code are the state: "3550308" gives cUF 35
        // and cMunFG 3550308. Bad text gives 0 here without stopping, as the same value is checked
        // as a required field below.
        ide.cUF = platform::sys::StrToIntDef(mun.substr(0, 2), 0);
        ide.cMunFG = platform::sys::StrToIntDef(mun, 0);
        nfe::TEmit& e = n.Emit;
        // Safe to dereference: a company without a regime already ended the emission above.
        e.CRT = *regime;
        e.CNPJCPF = Digitos(Campo(q, "CNPJ_EMP"));
        e.IE = common::RetiraMascara(Aparado(q, "INSC_EMP"));
        e.xNome = Campo(q, "RAZAO_EMP");
        e.xFant = Campo(q, "FANTASIA_EMP");
        e.EnderEmit.fone = Digitos(Campo(q, "TEL_EMP"));
        e.EnderEmit.xLgr = Campo(q, "END_EMP");
        e.EnderEmit.nro = Campo(q, "NUMERO_EMP");
        e.EnderEmit.xCpl = "";
        e.EnderEmit.xBairro = Campo(q, "BAI_EMP");
        e.EnderEmit.xMun = Campo(q, "CID_EMP");
        e.EnderEmit.UF = Aparado(q, "EST_EMP");
        e.EnderEmit.cPais = 1058;
        e.EnderEmit.xPais = "BRASIL";
        // Only the digits are read, as a number: "01310-100" is held as 1310100.
        e.EnderEmit.CEP = numeros.Obrigatorio(Digitos(Campo(q, "CEP_EMP")), "CEP");
        e.EnderEmit.cMun = numeros.Obrigatorio(mun, "Código do município (IBGE)");
        // Last in the block, so a missing postcode and a missing municipality are reported
        // together.
        numeros.Confere();
    });
    // The issuing time on the state's clock (the stored value is the day only).
    dfe::ConfigurarFusoHorario(comp.Configuracoes().WebServices().TimeZoneConf);
    // Depends on two earlier steps: the time zone set on the line above and the cUF read in the
    // company block.
    ide.dEmi = nfe::DataHoraEmissaoNota(dataEmissao, ide.cUF);
    if (!justificativa.empty()) ide.dhCont = dfe::DataHoraNoFusoConfigurado(ide.cUF);

    // 6. Recipient: the supplier without a customer.
    Bloco(m, amb, "erro buscandos dados do cliente/fornecedor", [&](Query& q) {
        // A customer code below 1 means the note is a supplier's. Both queries give their columns
        // the same aliases, so the filling below serves either table; a new column must be added
        // to both.
        const bool fornecedor = codCli < 1;
        if (fornecedor) {
            q.SetSQL("SELECT RAZAO_FOR AS NOME, END_FOR AS ENDERECO, BAI_FOR AS BAIRRO, CID_FOR AS CIDADE, "
                     "EST_FOR AS UF, CEP_FOR AS CEP, TEL_FOR AS FONE, CNPJ_FOR AS CNPJ, INSC_FOR AS IE, CODIGO_IBGE, "
                     "NUM_FOR AS NUMERO, FJ_FOR AS FJ FROM FORNECEDOR WHERE COD_FOR = :COD");
            q.ParamByName("COD").SetAsInteger(codFor);
        } else {
            q.SetSQL("SELECT NOME_CLI AS NOME, ENDRES_CLI AS ENDERECO, BAIRES_CLI AS BAIRRO, CIDRES_CLI AS CIDADE, "
                     "ESTRES_CLI AS UF, CEPRES_CLI AS CEP, TELRES_CLI AS FONE, CNPJ_CLI AS CNPJ, INSC_ESTADUAL AS IE, "
                     "CODIGO_IBGE, NUMRES_CLI AS NUMERO, FJ_CLI AS FJ FROM CLIENTE WHERE COD_CLI = :COD");
            q.ParamByName("COD").SetAsInteger(codCli);
        }
        q.Open();
        const std::string dono = fornecedor ? "do fornecedor" : "do cliente";
        if (q.Eof())
            throw std::runtime_error((fornecedor ? "Fornecedor " + std::to_string(codFor) : "Cliente " + std::to_string(codCli)) +
                                     " não encontrado");
        CamposNumericos numeros(dono);
        nfe::TDest& d = n.Dest;
        d.CNPJCPF = Digitos(Campo(q, "CNPJ"));
        d.EnderDest.xLgr = Campo(q, "ENDERECO");
        d.EnderDest.nro = Campo(q, "NUMERO");
        d.EnderDest.xCpl = "";
        d.EnderDest.xBairro = Campo(q, "BAIRRO");
        // The recipient's postcode is optional in the layout: without one the note goes without it.
        d.EnderDest.CEP = numeros.Opcional(Digitos(Campo(q, "CEP")), "CEP");
        d.EnderDest.cMun = numeros.Obrigatorio(Campo(q, "CODIGO_IBGE"), "Código do município (IBGE)");
        d.EnderDest.xMun = Campo(q, "CIDADE");
        d.EnderDest.UF = Aparado(q, "UF");
        d.EnderDest.fone = Digitos(Campo(q, "FONE"));
        // The registration is a company's only; none makes the note a final consumer's.
        const std::string pessoa = Aparado(q, "FJ");
        const nfe::InscricaoDestino insc = nfe::InscricaoDoDestinatario(
            pessoa == "J" ? common::RetiraMascara(Aparado(q, "IE")) : std::string(), false,
            ide.indFinal == nfe::cfConsumidorFinal);
        d.indIEDest = insc.indIEDest;
        d.IE = insc.IE;
        // The consumer flag belongs to the identification group, although it is worked out from
        // the recipient's registration.
        ide.indFinal = insc.consumidorFinal ? nfe::cfConsumidorFinal : nfe::cfNao;
        d.xNome = Campo(q, "NOME");
        d.EnderDest.cPais = 1058;
        d.EnderDest.xPais = "BRASIL";
        numeros.Confere();
    });

    // 7 and 8. Items and their taxes.
    int nItem = 0;
    // Numbered from 1 in the order the items were read. An unknown ICMS code stops the emission
    // here, before anything is generated.
    for (const Item& it : itens) {
        nfe::TDetCollectionItem& d = n.Det.New();
        nfe::TProd& p = d.Prod;
        p.nItem = ++nItem;
        d.infAdProd = "";
        p.CFOP = std::to_string(it.cfop);
        p.cProd = std::to_string(it.codPro);
        // The commercial and the taxable unit are declared alike: same barcode, quantity, unit and
        // price.
        p.cEAN = p.cEANTrib = CEANDoCodigo(it.barra);
        p.xProd = it.nome;
        p.qCom = p.qTrib = it.quant;
        p.uCom = p.uTrib = it.unidade;
        // Only the unit price becomes a double; vProd takes the amount in cents computed earlier,
        // so it does not inherit a floating-point error.
        p.vUnCom = p.vUnTrib = it.unit.ToDouble();
        p.vProd = it.total;
        p.vDesc = it.desconto;
        p.vFrete = it.frete;
        p.NCM = it.ncm;
        Impostos(d, it);
    }

    // 9. Totals as stored in the invoice.
    nfe::TICMSTot& t = n.Total.ICMSTot;
    t.vBC = nf("BASE_CALCULO_ICMS_NF").AsCurrency();
    t.vICMS = nf("VALOR_ICMS_NF").AsCurrency();
    t.vBCST = nf("BASE_SUBST_NF").AsCurrency();
    t.vST = nf("VALOR_SUBST_NF").AsCurrency();
    t.vProd = nf("VALOR_TOTAL_PROD_NF").AsCurrency();
    t.vFrete = nf("VALOR_FRETE_NF").AsCurrency();
    t.vSeg = nf("VALOR_SEGURO_NF").AsCurrency();
    t.vDesc = nf("DESCONTO_NF").AsCurrency();
    t.vIPI = nf("VALOR_IPI_NF").AsCurrency();
    t.vPIS = nf("VALOR_PIS").AsCurrency();
    t.vCOFINS = nf("VALOR_COFINS").AsCurrency();
    t.vOutro = nf("OUTRAS_DESPESAS_NF").AsCurrency();
    t.vNF = totalNota;
    // Insurance and other expenses are read only from the header, so they are spread over the
    // items here. This must follow the item loop and precede the totalling, which works from what
    // the items carry.
    nfe::RepartirPelosItens(n, t.vSeg, &nfe::TProd::vSeg);
    nfe::RepartirPelosItens(n, t.vOutro, &nfe::TProd::vOutro);
    // What the document declares is what its items carry (a CSOSN 102 item has no ICMS).
    nfe::TotalizarPelosItens(n);
    // Taken after the totalling, so the invoice amount and the payment agree with the document
    // even where it differs from the stored total.
    const Currency totalDocumento = t.vNF;

    // 10. Transport and billing.
    if (codTra > 0)
        Bloco(m, amb, "erro buscandos dados da transportadora", [&](Query& q) {
            q.SetSQL("SELECT * FROM TRANSPORTADORA WHERE COD_TRA = :COD");
            q.ParamByName("COD").SetAsInteger(codTra);
            q.Open();
            // A carrier not found is no error: the block ends normally and the carrier's data stay
            // empty.
            if (q.Eof()) return;
            nfe::TTransporta& tr = n.Transp.Transporta;
            tr.xNome = Campo(q, "NOME_TRA");
            tr.IE = common::RetiraMascara(Aparado(q, "INSC_TRA"));
            tr.xEnder = Campo(q, "END_TRA");
            tr.UF = Aparado(q, "EST_TRA");
            tr.xMun = Campo(q, "CID_TRA");
            tr.CNPJCPF = Digitos(Campo(q, "CNPJ_TRA"));
            n.Transp.veicTransp.placa = util::UpperCase(common::RetiraMascara(Aparado(q, "PLACA_TRA")));
            n.Transp.veicTransp.UF = Aparado(q, "UF_PLACA_TRA");
        });
    n.Transp.modFrete = ModalidadeFrete(nf("FRETE_CONTA_NF").AsString());
    {
        // One volume entry is added whatever the note holds, even with a quantity of zero.
        nfe::TVolCollectionItem& v = n.Transp.Vol.New();
        v.qVol = nf("QUANTIDADE_NF").AsInteger();
        v.esp = util::Trim(nf("ESPECIE_NF").AsString());
        v.marca = util::Trim(nf("MARCA_NF").AsString());
        v.nVol = util::Trim(nf("NUMERO_NF").AsString());
        v.pesoL = nf("PESO_LIQUIDO_NF").AsCurrency();
        v.pesoB = nf("PESO_BRUTO_NF").AsCurrency();
    }
    {
        auto& t2 = m.Banco().DefaultTransaction();
        // Commits pending work first, as Bloco does, but a failure in this part is not turned into
        // a message and leaves EmiteNFe.
        if (t2.InTransaction()) t2.Commit();
        platform::db::TransactionScope escopo(t2);
        Query q(m.Banco());
        q.SetSQL("SELECT C.PARCELA_CTR, C.VENCTO_CTR, C.VALOR_CTR FROM CONTAS_RECEBER C JOIN VENDAS V ON "
                 "V.COD_VEN = C.COD_VENDA WHERE V.COD_NF = :CODNF ORDER BY C.VENCTO_CTR");
        q.ParamByName("CODNF").SetAsInteger(codNf);
        std::vector<Duplicata> dups = LeDuplicatas(q);
        // Two or more receivables found through the sale are used as they are; with one or none,
        // the search is repeated by the document number, for example "NF 123" for note code 123.
        if (dups.size() < 2) {
            q.SetSQL("SELECT C.COD_CTR, C.PARCELA_CTR, C.VENCTO_CTR, C.VALOR_CTR, C.numdocumento_ctr FROM "
                     "CONTAS_RECEBER C WHERE C.numdocumento_ctr = :CODNF ORDER BY C.VENCTO_CTR");
            q.ParamByName("CODNF").SetAsString("NF " + std::to_string(codNf));
            // Replaces the first result instead of adding to it, so a receivable matched by both
            // searches is not billed twice.
            dups = LeDuplicatas(q);
            // A single receivable due today or earlier counts as already paid, so the note is
            // declared as cash; two or more are kept whatever their dates.
            if (dups.size() == 1 && dups[0].vencimento <= platform::sys::Date()) dups.clear();
        }
        escopo.Commit();
        if (dups.empty()) {
            // Without instalments the whole document total is billed as one invoice, with no
            // discount.
            n.Cobr.Fat.nFat = std::to_string(numero);
            n.Cobr.Fat.vOrig = totalDocumento;
            n.Cobr.Fat.vDesc = Currency();
            n.Cobr.Fat.vLiq = totalDocumento;
        } else {
            ide.indPag = nfe::ipPrazo;
            for (const Duplicata& d : dups) {
                auto& dup = n.Cobr.Dup.New();
                // The entry was just added, so Count() - 1 is its zero-based position: the first
                // instalment passes 0, the second 1.
                dup.nDup = nfe::NumeroDuplicata(static_cast<std::size_t>(n.Cobr.Dup.Count() - 1));
                dup.dVenc = d.vencimento;
                dup.vDup = d.valor;
            }
        }
    }
    // The payment group says how the sale was paid: cash when nothing is left
    // for later, store credit with instalments; an entry or a return pays nothing.
    {
        auto& pg = n.pag.New();
        // Tested before indPag, so an entry or a return declares no payment even when receivables
        // were found.
        if (ide.tpNF == nfe::tnEntrada || ide.finNFe == nfe::fnDevolucao) {
            pg.tPag = nfe::fpSemPagamento;
            pg.vPag = Currency();
        } else {
            // A sale of 300.00 in two instalments declares store credit for 300.00; the same sale
            // without receivables declares cash for 300.00.
            pg.indPag = ide.indPag;
            pg.tPag = ide.indPag == nfe::ipPrazo ? nfe::fpCreditoLoja : nfe::fpDinheiro;
            pg.vPag = totalDocumento;
        }
    }

    // 11. Additional data.
    n.InfAdic.infCpl = nf("INF_COMPL_NF").AsString();
    // Every field of the header and items has been read by now. Ending the auxiliary transaction
    // here keeps it from staying open during signing and the wait for the service.
    qitens.Close();
    qnf.Close();
    m.Auxiliar().Commit();

    // 12. Generated, signed, validated; the document's identifier stored.
    comp.NotasFiscais.GerarNFe();
    // The signature covers the generated XML, so any change to the document must come before the
    // generation.
    comp.NotasFiscais.Assinar();
    comp.NotasFiscais.Validar();
    // Stored before the sending, so a note whose answer is lost still has the identifier of the
    // document that went out.
    const std::string id = util::Trim(comp.NotasFiscais[0].NFe.infNFe.ID);
    Bloco(m, amb, "Erro gravando a Chave2", [&](Query& q) {
        q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE2 = :CHAVE WHERE COD_NF = :CODNF");
        Liga(q, {{"CHAVE", id}, {"CODNF", codNf}});
        q.ExecSQL();
    });

    // 14. Key and protocol (written at once on an authorisation as well); the
    // typed departure time is kept.
    auto gravaChaveEProtocolo = [&] {
        const nfe::TNFe& enviada = comp.NotasFiscais[0].NFe;
        // The protocol decides for both fields: without one, key and protocol are written as empty
        // strings, even if the document has an identifier.
        const bool protocolo = !util::Trim(enviada.procNFe.nProt).empty();
        Bloco(m, amb, "Erro gravando a Chave e o Protrocolo da NFe", [&](Query& q) {
            q.SetSQL("UPDATE NOTA_FISCAL SET CHAVE_ACESSO_NFE = :CHAVE, PROTOCOLO_NFE = :PROTO, DEPEC = :IDEPEC "
                     "WHERE COD_NF = :CODNF");
            Liga(q, {{"CHAVE", protocolo ? util::Trim(enviada.procNFe.chNFe) : std::string()},
                     {"PROTO", protocolo ? util::Trim(enviada.procNFe.nProt) : std::string()}, {"IDEPEC", 0},
                     {"CODNF", codNf}});
            q.ExecSQL();
        });
    };

    // 13. Sending (not for DPEC).
    if (!dpec) {
        // Becomes true only when the sending returns and the document is confirmed; an exception
        // leaves it false and skips the printing.
        bool autorizada = false;
        try {
            comp.WebServices->Envia(std::to_string(numero), false, false);
            autorizada = comp.NotasFiscais[0].Confirmada();
        } catch (const std::exception& e) {
            if (amb.mensagem) amb.mensagem(std::string("Erro ao enviar NF-e") + "\r" + e.what());
            // A refused document may be corrected and sent again; one whose
            // answer never came keeps its identifier.
            const auto& ws = *comp.WebServices;
            const int doc = comp.NotasFiscais[0].cStat();
            // The document's own status comes first, then the receipt's, then the sending's: 0, 0
            // and 225 give 225. If all are 0 there was no answer, which is no refusal, and CHAVE2
            // stays.
            const int cStat = doc != 0 ? doc : (ws.Retorno.cStat != 0 ? ws.Retorno.cStat : ws.Enviar.cStat);
            if (StatusRejeicao(cStat)) {
                try {
                    // A transaction of its own, so this clearing is committed or lost without
                    // touching what the default transaction holds.
                    platform::db::Transaction limpa(m.Banco());
                    limpa.StartTransaction();
                    Query q(m.Banco(), limpa);
                    q.SetSQL("UPDATE NOTA_FISCAL SET STATUS_TRANSMITIDA = '', STATUS_RETORNO = '', CHAVE2 = '' "
                             "WHERE COD_NF = :CODNF");
                    q.ParamByName("CODNF").SetAsInteger(codNf);
                    q.ExecSQL();
                    limpa.Commit();
                } catch (const std::exception&) {
                    // Failing to clear the identifier is only reported; the emission goes on to
                    // its last step.
                    if (amb.mensagem) amb.mensagem("Erro ao enviar NF-e");
                }
            }
        }
        if (autorizada) {
            // The authorisation is on record before the DANFE's preview waits for the user,
            // and a DANFE that cannot be printed never reads as a failed sending.
            gravaChaveEProtocolo();
            try {
                // A caller that prints by itself replaces both default steps, the printing and the
                // PDF.
                if (amb.imprime) {
                    amb.imprime(comp);
                } else {
                    comp.NotasFiscais[0].Imprimir();
                    comp.NotasFiscais.ImprimirPDF();
                }
            } catch (const std::exception& e) {
                if (amb.mensagem) amb.mensagem(std::string(nfe::kAutorizadaSemImpressao) + "\r" + e.what());
            }
        }
    }

    // 14. Whatever the sending gave.
    gravaChaveEProtocolo();
    // `n`, `ide` and `t` refer into this list, so nothing may use them from here on. The write
    // just before also runs for DPEC, and repeats the same values after an authorisation.
    comp.NotasFiscais.Clear();
}

}  // namespace backoffice::purchases
