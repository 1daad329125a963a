/*
 * Describes the CFOP and entry/exit type registers as data (columns, required fields, places that
 * use the code) with their consults, and reads and writes the tax settings a CFOP has for one
 * company. For those settings, Ler returns the stored record, Proposta supplies starting rates
 * from the company's parameters, and Gravar calls Ler to choose between update and insert. The
 * three share one query and one transaction, so each must finish its transaction before the next
 * begins, and a result is copied out before the query closes.
 */
#include "backoffice/purchases/registros.h"

#include <backoffice/base/liga.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::purchases {

namespace db = platform::db;
using C = common::Conversao;

// The last list names the columns elsewhere that hold a CFOP. TIPO_ES has four of them and so
// appears four times; a new column storing a CFOP needs its own entry.
DefinicaoCadastro Cfop() {
    DefinicaoCadastro d{"CFOP", "COD_CFO", {}, "C024",
                        {{"NOME_CFO"}, {"INF_COMPL_NF", C::TextoOuNulo}, {"DESTACA_ICMS"}, {"SAIR_REL_RESUMO_ALIQ"},
                         {"TIPO", C::Texto, true}, {"REGISTRADO_ECF"}, {"CALCULA_PIS_COFINS"}, {"USA_CSOSN"}},
                        {{"NOME_CFO", "Digite o Nome da Conta", false}}, "Erro ao Gravar o CFOP",
                        {{"CFOP_TRIBUTACOES", {"COD_CFOP"}}, {"TIPO_ES", {"CFOP_ESTADO_TRIBUTADO"}},
                         {"TIPO_ES", {"CFOP_ESTADO_SUBSTITUICAO"}}, {"TIPO_ES", {"CFOP_FORA_TRIBUTADO"}},
                         {"TIPO_ES", {"CFOP_FORA_SUBSTITUICAO"}}, {"ITENS_NOTA_FISCAL", {"COD_CFO"}},
                         {"ITENS_ENTRADA", {"COD_CFOP"}}, {"ITENS_OUTRAS_ENTRADAS", {"CFOP"}}}};
    // The CFOP is a code typed by the user; TipoES leaves this setting at its default.
    d.codigoDigitado = true;
    return d;
}
// The four CFOP columns and the specific group may be left empty and are converted to null, while
// the stock location goes through the plain integer conversion.
DefinicaoCadastro TipoES() {
    return {"TIPO_ES", "COD_ES", {}, "C021",
            {{"NOME_ES"}, {"TIPO_ES"}, {"CFOP_ESTADO_TRIBUTADO", C::InteiroOuNulo},
             {"CFOP_ESTADO_SUBSTITUICAO", C::InteiroOuNulo}, {"CFOP_FORA_TRIBUTADO", C::InteiroOuNulo},
             {"CFOP_FORA_SUBSTITUICAO", C::InteiroOuNulo}, {"TIPO_PRECO"}, {"COD_GRP_ESPECIFICO", C::InteiroOuNulo},
             {"CODIGO_LOCAL_ESTOQUE", C::Inteiro}, {"CONTROLA_ESTOQUE"}, {"ATUALIZA_CUSTO_ENTRADAS"}},
            {{"NOME_ES", "Digite o Nome do Tipo de Entrada/Saída", false}},
            "Erro ao Gravar a Classificação de Entradas/Saídas",
            {{"OUTRAS_ENTRADAS", {"COD_ES"}}, {"OUTRAS_SAIDAS", {"COD_ES"}}, {"ENTRADAS", {"CODIGO_ES"}}}};
}
namespace {
// `tabela` is joined into the SQL as it stands, so it must be a table name fixed in the code, as
// in both callers.
DefinicaoConsulta Simples(std::string nome, std::string tabela, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", "SELECT * FROM " + tabela, std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
}  // namespace

DefinicaoConsulta ConsCFOP() {
    return Simples("FrmConsCFOP", "CFOP", "NOME_CFO", "COD_CFO",
                   {0, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22, 23, 24, 25, 26});
}
DefinicaoConsulta ConsTipoES() {
    return Simples("FrmConsTipoES", "TIPO_ES", "NOME_ES", "COD_ES", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// The thousands digit decides: 1102 / 1000 = 1 gives "E", 5102 / 1000 = 5 gives "S". Whatever
// falls outside 1 to 3 counts as an exit, including 0 and codes of fewer than four digits.
std::string TipoDoCfop(int codigo) {
    const int primeiro = codigo / 1000;
    return primeiro >= 1 && primeiro <= 3 ? "E" : "S";
}

// The tag of the consult says which kind of type is wanted: 2, 4 and 6 accept only "S", while 3,
// 5, 7, 8 and 9 accept only "E". Tag 4 with an "E" type is refused as belonging to Entradas. Other
// tags, such as 0 and 1, accept everything; a blank type is refused under both groups.
common::Regra RegraTipoES() {
    return [](int tag, const common::Escolha& e) -> std::optional<common::Recusa> {
        const std::string tipo = platform::util::Trim(e["TIPO_ES"]);
        const bool saida = tag == 2 || tag == 4 || tag == 6;
        const bool entrada = tag == 3 || tag == 5 || tag == 7 || tag == 8 || tag == 9;
        if (saida && tipo != "S") return common::Recusa{"Este tipo pertence a Entradas", false};
        if (entrada && tipo != "E") return common::Recusa{"Este tipo pertence a Saídas", false};
        return std::nullopt;
    };
}

TributacoesCfop::TributacoesCfop(db::Database& banco) : db_(banco), tr_(banco), q_(banco, tr_) {}

// Gives nullopt when the pair of CFOP and company has no row, which is how Gravar knows that it
// must insert.
std::optional<TributacaoCfop> TributacoesCfop::Ler(int cfop, int codEmp) {
    // A read that threw midway can leave the transaction open; it is ended here before a new one
    // starts.
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    q_.SetSQL("SELECT * FROM CFOP_TRIBUTACOES WHERE COD_CFOP = :COD_CFOP AND COD_EMP = :COD_EMP");
    Liga(q_, {{"COD_CFOP", cfop}, {"COD_EMP", codEmp}});
    q_.Open();
    std::optional<TributacaoCfop> r;
    if (!q_.Eof()) {
        // Null text becomes an empty string and, below, a null number becomes 0.0, so callers
        // cannot tell null from blank or zero.
        auto s = [&](const char* c) { return q_.FieldByName(c).IsNull() ? std::string() : platform::util::Trim(q_.FieldByName(c).AsString()); };
        auto f = [&](const char* c) { return q_.FieldByName(c).IsNull() ? 0.0 : q_.FieldByName(c).AsFloat(); };
        TributacaoCfop t;
        t.origem = s("ORIGEM");
        // Left unset on null, unlike the rates: 0 would look like a real group, and Gravar must be
        // able to notice that none was given.
        if (!q_.FieldByName("ICMS_DENTRO").IsNull()) t.icmsDentro = q_.FieldByName("ICMS_DENTRO").AsInteger();
        t.cstDentro = s("CST_DENTRO");
        t.cstIpi = s("CST_IPI");
        t.csosn = s("CSOSN");
        t.cstPis = s("CST_PIS");
        t.cstCofins = s("CST_COFINS");
        t.ipiDentro = f("IPI_DENTRO");
        t.reduIcmsDentro = f("REDU_ICMS_DENTRO");
        t.agregDentro = f("AGREG_DENTRO");
        t.temSubstituicao = s("TEM_SUBSTITUICAO") == "S";
        t.isentoPisCofins = s("ISENTO_PIS_COFINS") == "S";
        t.pis = f("PIS");
        t.cofins = f("COFINS");
        t.ir = f("IR");
        t.contSocial = f("CONT_SOCIAL");
        t.outras = f("OUTRAS");
        r = t;
    }
    q_.Close();
    tr_.Commit();
    return r;
}

// Fills only the five rates and stores nothing; a company without a parameters row gets no rates
// from here. The ICMS group is not filled either, and Gravar refuses a record without one.
TributacaoCfop TributacoesCfop::Proposta(int cfop, int codEmp) {
    const bool entrada = TipoDoCfop(cfop) == "E";
    if (tr_.InTransaction()) tr_.Commit();
    tr_.StartTransaction();
    // Both queries list their columns in the same order (PIS, COFINS, IR, social contribution,
    // others), because the values are read by position below. CFOP 1102 takes the entry columns,
    // 5102 the ALIQUOTA ones.
    q_.SetSQL(entrada ? "SELECT PIS_ENTRADAS, COFINS_ENTRADAS, IR_ENTRADAS, CONT_SOCIAL_ENTRADA, OUTRAS_ENTRADAS "
                        "FROM PARAMETROS WHERE COD_EMP = :COD_EMP"
                      : "SELECT ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_IR, ALIQUOTA_CSLL, ALIQUOTA_OUTRAS "
                        "FROM PARAMETROS WHERE COD_EMP = :COD_EMP");
    q_.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q_.Open();
    TributacaoCfop t;
    if (!q_.Eof()) {
        auto f = [&](int i) { return q_.Fields(static_cast<std::size_t>(i)).IsNull() ? 0.0 : q_.Fields(static_cast<std::size_t>(i)).AsFloat(); };
        t.pis = f(0);
        t.cofins = f(1);
        t.ir = f(2);
        t.contSocial = f(3);
        t.outras = f(4);
    }
    q_.Close();
    tr_.Commit();
    return t;
}

void TributacoesCfop::Gravar(int cfop, int codEmp, const TributacaoCfop& t) {
    // Ler has committed its own transaction by the time it returns, so the write can start a new
    // one.
    const bool existe = Ler(cfop, codEmp).has_value();
    try {
        // Thrown before the transaction starts, which is why the handler below asks InTransaction
        // before rolling back.
        if (!t.icmsDentro) throw std::invalid_argument("sem grupo de ICMS");
        tr_.StartTransaction();
        // Both statements use the same parameter names, so a single binding serves either. The
        // update also sets the four _FORA columns to null.
        q_.SetSQL(existe ? "UPDATE CFOP_TRIBUTACOES SET ORIGEM = :ORIGEM, ICMS_DENTRO = :ICMS, CST_DENTRO = :CST, "
                           "IPI_DENTRO = :IPI, REDU_ICMS_DENTRO = :REDU, TEM_SUBSTITUICAO = :ST, AGREG_DENTRO = :AGREG, "
                           "ICMS_FORA = NULL, CST_FORA = NULL, IPI_FORA = NULL, REDU_ICMS_FORA = NULL, CST_IPI = :CSTIPI, "
                           "CSOSN = :CSOSN, CST_PIS = :CSTPIS, CST_COFINS = :CSTCOFINS, ISENTO_PIS_COFINS = :ISENTO, "
                           "PIS = :PIS, COFINS = :COFINS, IR = :IR, CONT_SOCIAL = :CS, OUTRAS = :OUTRAS "
                           "WHERE COD_CFOP = :COD_CFOP AND COD_EMP = :COD_EMP"
                         : "INSERT INTO CFOP_TRIBUTACOES (COD_CFOP, COD_EMP, ORIGEM, ICMS_DENTRO, CST_DENTRO, IPI_DENTRO, "
                           "REDU_ICMS_DENTRO, TEM_SUBSTITUICAO, AGREG_DENTRO, CST_IPI, CSOSN, CST_PIS, CST_COFINS, "
                           "ISENTO_PIS_COFINS, PIS, COFINS, IR, CONT_SOCIAL, OUTRAS) VALUES (:COD_CFOP, :COD_EMP, :ORIGEM, "
                           ":ICMS, :CST, :IPI, :REDU, :ST, :AGREG, :CSTIPI, :CSOSN, :CSTPIS, :CSTCOFINS, :ISENTO, :PIS, "
                           ":COFINS, :IR, :CS, :OUTRAS)");
        // Codes are cut to their leading characters, two for the CSTs and three for CSOSN: "1025"
        // would be stored as "102". An empty text stays empty. The flags are written as "S" or
        // "N", and Ler takes only "S" as true.
        Liga(q_, {{"COD_CFOP", cfop}, {"COD_EMP", codEmp}, {"ORIGEM", t.origem}, {"ICMS", *t.icmsDentro},
                  {"CST", t.cstDentro.substr(0, 2)}, {"IPI", t.ipiDentro}, {"REDU", t.reduIcmsDentro},
                  {"ST", t.temSubstituicao ? "S" : "N"}, {"AGREG", t.agregDentro},
                  {"CSTIPI", t.cstIpi.substr(0, 2)}, {"CSOSN", t.csosn.substr(0, 3)},
                  {"CSTPIS", t.cstPis.substr(0, 2)}, {"CSTCOFINS", t.cstCofins.substr(0, 2)},
                  {"ISENTO", t.isentoPisCofins ? "S" : "N"}, {"PIS", t.pis}, {"COFINS", t.cofins}, {"IR", t.ir},
                  {"CS", t.contSocial}, {"OUTRAS", t.outras}});
        q_.ExecSQL();
        q_.Close();
        tr_.Commit();
    } catch (...) {
        // Undoes a partial write and closes the query so that both can be used again, then passes
        // the error on to the caller.
        if (tr_.InTransaction()) tr_.Rollback();
        q_.Close();
        throw;
    }
}

}  // namespace backoffice::purchases
