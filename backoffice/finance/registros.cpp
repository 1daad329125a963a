/*
 * Describes the finance registers and their search screens as data, and runs the SQL for what
 * those descriptions don't cover: card brands, the default cost-centre plan and cost-centre
 * searches. The definition functions return table, key, fields, required fields and the places
 * that refer to a code; RegistroFormaPagamento hands its definition to the common register class
 * and adds a check of its own. Brand saving and deleting report failures in a result with a
 * message, while the seeding and the listing functions let exceptions through. Fixed lists are
 * function-local statics returned by reference, so they are built once and stay valid for the life
 * of the program. The column names of the payment forms appear in several of these lists and have
 * to agree.
 */
#include "backoffice/finance/registros.h"

#include <common/data_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

namespace backoffice::finance {

namespace db = platform::db;
using C = common::Conversao;
using platform::util::Trim;

// The definition is filled by position, so the order of the braces matters. The last list holds
// the tables and columns that refer to the code, here COD_COB in CONTAS_RECEBER.
common::DefinicaoCadastro TipoCobranca() {
    return {"TIPO_COBRANCA", "COD_COB", {}, "C023", {{"NOME_COB"}},
            {{"NOME_COB", "Digite o Nome do Tipo de Cobrança", false}}, "Erro ao Gravar o Tipo de Cobrança",
            {{"CONTAS_RECEBER", {"COD_COB"}}}};
}
common::DefinicaoCadastro TipoDocumento() {
    return {"TIPO_DOCUMENTO", "COD_DOC", {}, "C022", {{"NOME_DOC"}},
            {{"NOME_DOC", "Digite o Nome do Tipo de Documento", false}}, "Erro ao Gravar o Tipo de Documento"};
}
common::DefinicaoCadastro ClassifContasPagar() {
    return {"CLASSIFICACAO_CONTAS_PAGAR", "CODIGO", {}, "C036", {{"DESCRICAO", C::TextoAparado}},
            {{"DESCRICAO", "Digite o Nome da Classificação"}}, "Erro ao Gravar a Classificação",
            {{"CONTAS_PAGAR", {"COD_CLASSIFICACAO"}}}};
}

// Both Banco and ZeraPosicoesVazias loop over this list, so a column added here becomes an integer
// field of the bank and also gets the zero default.
const std::vector<std::string>& PosicoesBoleto() {
    static const std::vector<std::string> p{
        "LINHA_EMISSAO_BOLETO", "COL_EMISSAO_BOLETO", "LINHA_DOC_BOLETO",    "COL_DOC_BOLETO",  "LINHA_VENC_BOLETO",
        "COL_VENC_BOLETO",      "LINHA_VALOR_BOLETO", "COL_VALOR_BOLETO",    "LINHA_INST_BOLETO", "COL_INST_BOLETO",
        "LINHA_SACADO_BOLETO",  "COL_SACADO_BOLETO",  "LINHAS_FINAL_BOLETO"};
    return p;
}

// Indexing the map creates a missing key, so an absent position is set to "0" just like a blank
// one. A value of "12" is left alone.
void ZeraPosicoesVazias(common::Valores& v) {
    for (const auto& c : PosicoesBoleto())
        if (Trim(v[c]).empty()) v[c] = "0";
}

common::DefinicaoCadastro Banco() {
    common::DefinicaoCadastro d{"BANCO", "COD_BAN", {}, "C010", {{"NOME_BAN"}},
                                {{"NOME_BAN", "Digite o Nome do Banco", false}}, kErroGravarBanco,
                                {{"CHEQUE", {"COD_BANCO"}}}, true};
    // The slip positions come from the shared list instead of being repeated here, so the register
    // and the zero default cover the same columns.
    for (const auto& c : PosicoesBoleto()) d.campos.push_back({c, C::Inteiro});
    d.campos.push_back({"IMPRIMIR_PARCELA_BOLETO"});
    return d;
}

// The brands are what refers to an administrator, through CODIGO_ADMINISTRADORA.
common::DefinicaoCadastro AdministradoraCartao() {
    return {"ADMINISTRADORA_CARTAO", "CODIGO", {}, "C026",
            {{"DESCRICAO", C::TextoAparado}, {"CODIGO_TEF", C::TextoAparado}},
            {{"DESCRICAO", "Digite o Nome da Administradora"}}, "Erro ao Gravar a Administradora",
            {{"BANDEIRAS_CARTAO", {"CODIGO_ADMINISTRADORA"}}}};
}

common::DefinicaoCadastro CentroCusto() {
    common::DefinicaoCadastro d{"CENTRO_CUSTO", "CODIGO", {}, "CentrodeCusto1",
                                {{"CONTA", C::Digitos}, {"DESCRICAO", C::TextoAparado}, {"TIPO"},
                                 {"RECEITA_DESPESA"}, {"DEBCRED", C::Inteiro}, {"OPERACIONAL"}},
                                {{"DESCRICAO", "Digite o Nome da Conta"}},
                                "Erro ao Gravar o Centro de Custo\rVerifique se a conta já está cadastrado",
                                {{"CONTAS_PAGAR", {"CODIGO_CENTRO_CUSTO"}}}};
    // A payment form can point to a cost centre from five different columns. Each one gets its own
    // usage entry on the same table.
    for (const char* c : {"CODIGO_CENTRO_CUSTO_VENDAS", "CODIGO_CENTRO_CUSTO_CTR", "CODIGO_CENTRO_CUSTO_CTR_ESTORNO",
                          "CODIGO_CENTRO_CUSTO_CTP_ESTORNO", "CODIGO_CENTRO_CUSTO_VEN_ESTORNO"})
        d.usos.push_back({"FORMAS_PAGAMENTO", {c}});
    d.usos.push_back({"LANCAMENTOS_CENTRO_CUSTO", {"COD_CENTRO_CUSTO"}});
    d.usos.push_back({"FLUXO_CAIXA", {"COD_CENTRO_CUSTO"}});
    return d;
}

namespace {
// Eleven columns rather than twelve: the payables posting has an account but no cost centre.
// GruposContaForma shows the same gap as an empty column name, and the names in both lists must
// match.
const char* const kContasForma[] = {"CODIGO_CONTA_VENDAS",      "CODIGO_CENTRO_CUSTO_VENDAS",
                                    "CODIGO_CONTA_CTR",         "CODIGO_CENTRO_CUSTO_CTR",
                                    "CODIGO_CONTA_CTP",         "CODIGO_CONTA_CTR_ESTORNO",
                                    "CODIGO_CENTRO_CUSTO_CTR_ESTORNO", "CODIGO_CONTA_CTP_ESTORNO",
                                    "CODIGO_CENTRO_CUSTO_CTP_ESTORNO", "CODIGO_CONTA_VEN_ESTORNO",
                                    "CODIGO_CENTRO_CUSTO_VEN_ESTORNO"};
}  // namespace

common::DefinicaoCadastro FormaPagamento() {
    common::DefinicaoCadastro d{"FORMAS_PAGAMENTO", "CODIGO", {}, "C236",
                                {{"DESCRICAO", C::TextoAparado}, {"TIPO"}, {"USA_TEF"}, {"ABRE_GAVETA"},
                                 {"USAR_CONTAS_RECEBER"}, {"USAR_CONTAS_PAGAR"}, {"TABELA_PRECO", C::Inteiro},
                                 {"CONCEDER_DESCONTO"}, {"USAR_PAF_ECF"}},
                                {{"DESCRICAO", "Digite o Nome da Conta", false}},
                                "Erro ao Gravar a Forma de Pagamento",
                                {{"CONTAS_RECEBER", {"CODIGO_FORMA_PAGAMENTO"}},
                                 {"CONTAS_PAGAR", {"CODIGO_FORMA_PAGAMENTO"}},
                                 {"VENDAS_FORMAS_PAGAMENTO", {"COD_FORMA"}},
                                 {"INDICE_FORMA_PAGAMENTO", {"COD_FORMA"}}}};
    // These references are optional and use the conversion that allows null, unlike TABELA_PRECO,
    // whose blank is turned into -1 by AjustaFormaPagamento.
    for (const char* c : kContasForma) d.campos.push_back({c, C::InteiroOuNulo});
    return d;
}

namespace {
// Builds the common case of a search over a whole table. The table name is joined straight into
// the SQL text, so callers pass fixed names, never typed text.
common::DefinicaoConsulta Simples(std::string nome, std::string tabela, std::string colNome, std::string colCod,
                                  std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", "SELECT * FROM " + tabela, std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
}  // namespace

common::DefinicaoConsulta ConsTipoCobranca() {
    return Simples("FrmConsTipoCobranca", "TIPO_COBRANCA", "NOME_COB", "COD_COB", {0, 1, 2, 3, 4, 5});
}
common::DefinicaoConsulta ConsTipoDoc() { return Simples("FrmConsTipoDoc", "TIPO_DOCUMENTO", "NOME_DOC", "COD_DOC", {0, 1, 2}); }
common::DefinicaoConsulta ConsClassifContasPagar() {
    return Simples("FrmConsClassifContasPagar", "CLASSIFICACAO_CONTAS_PAGAR", "DESCRICAO", "CODIGO", {0, 1, 2, 3, 4});
}
common::DefinicaoConsulta ConsBanco() { return Simples("FrmConsBanco", "BANCO", "NOME_BAN", "COD_BAN", {0, 1, 2, 3, 4}); }
common::DefinicaoConsulta ConsAdmCartaoCredito() {
    return Simples("FrmConsAdmCartaoCredito", "ADMINISTRADORA_CARTAO", "DESCRICAO", "CODIGO", {0, 4, 5, 6, 7});
}
common::DefinicaoConsulta ConsBandeiraCartao() {
    // The empty table name leaves an unfinished SELECT, which the join below replaces in full
    // before the definition is returned.
    auto d = Simples("FrmConsBandeiraCartao", "", "DESCRICAO", "CODIGO", {0});
    // The inner join brings in the administrator's name, so a brand without a matching
    // administrator is not listed. The CASE gives the same words as TextoTipoCartaoConsulta, and a
    // blank for other kinds.
    d.select = "SELECT B.*, A.DESCRICAO AS ADMINISTRADORA, CASE B.TIPO_CARTAO WHEN 'C' THEN 'CRÉDITO' "
               "WHEN 'D' THEN 'DÉBITO' WHEN 'A' THEN 'CRÉDITO/DÉBITO' ELSE '' END AS TIPO "
               "FROM BANDEIRAS_CARTAO B INNER JOIN ADMINISTRADORA_CARTAO A ON A.CODIGO = B.CODIGO_ADMINISTRADORA";
    return d;
}
common::DefinicaoConsulta ConsFormasPagamento() {
    return Simples("FrmConsFormasPagamento", "FORMAS_PAGAMENTO", "DESCRICAO", "CODIGO", {0, 1});
}

// ---- card brands ----

Termos TermosBandeira(const std::string& tipo, double taxaCredito, int diasCredito, double taxaDebito,
                      int diasDebito) {
    // Only "C" picks the credit pair; every other value, blank included, gets the debit pair. With
    // credit 3.5 and 30 days and debit 1.5 and 1 day, "C" gives 3.5 and 30, and "D" gives 1.5 and
    // 1.
    if (Trim(tipo) == "C") return {taxaCredito, diasCredito};
    return {taxaDebito, diasDebito};
}

// The kind is trimmed before comparing, and an unknown or blank kind gives an empty text.
std::string TextoTipoCartao(const std::string& tipo) {
    const std::string t = Trim(tipo);
    return t == "C" ? "CRÉDITO" : t == "D" ? "DÉBITO" : t == "A" ? "AMBOS" : "";
}
// Differs from TextoTipoCartao only for "A", which is spelled out here instead of shown as AMBOS;
// the other kinds are passed on so the words stay the same.
std::string TextoTipoCartaoConsulta(const std::string& tipo) {
    const std::string t = Trim(tipo);
    return t == "A" ? "CRÉDITO/DÉBITO" : TextoTipoCartao(t);
}

namespace {
// Blank days count as 0 and " 30 " gives 30. Text that is not a whole number throws, which
// GravaBandeira turns into its save error.
int Dias(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty()) return 0;
    int n = 0;
    if (!platform::sys::TryStrToInt(t, n)) throw std::invalid_argument("dias");
    return n;
}
}  // namespace

// Takes the brand by value because it normalises the kind and clears terms before saving. A code
// of 0 or less inserts under a new code, and a positive one updates that row; on success the
// result carries the code used.
ResultadoBandeira GravaBandeira(db::Database& banco, Bandeira b) {
    ResultadoBandeira r;
    if (b.administradora <= 0) {
        r.mensagem = "Selecione uma Administradora";
        return r;
    }
    db::Transaction tr(banco);
    db::Query stmt(banco, tr);
    db::Query cod(banco);
    try {
        // Reduced to one letter first, because the comparisons below test for exactly "C" or "D".
        // A blank kind stays empty.
        b.tipo = Trim(b.tipo).substr(0, 1);
        // Both texts are parsed inside the try and before any SQL, so bad days end in the error
        // message with nothing written.
        int diasCredito = Dias(b.diasCredito), diasDebito = Dias(b.diasDebito);
        // Only the kind's own terms are kept.
        if (b.tipo == "C") b.taxaDebito = 0, diasDebito = 0;
        // A debit brand typed with credit 3.5 and 30 days is saved with credit 0 and 0 days, its
        // debit terms kept. Kind "A", or a blank one, keeps both pairs.
        if (b.tipo == "D") b.taxaCredito = 0, diasCredito = 0;
        // Binds one set of ten parameters for both the INSERT and the UPDATE, so both texts must
        // use the same names. It captures by reference and therefore has to run after the terms
        // above are cleared. Closing the statement first lets it be run again with another code.
        auto executa = [&](const std::string& sql, int codigo) {
            stmt.Close();
            stmt.SetSQL(sql);
            stmt.ParamByName("COD").SetAsInteger(codigo);
            stmt.ParamByName("ADM").SetAsInteger(b.administradora);
            stmt.ParamByName("DESCRICAO").SetAsString(Trim(b.descricao));
            stmt.ParamByName("ATIVO").SetAsString(b.ativo ? "S" : "N");
            stmt.ParamByName("TXC").SetValue(db::Value(b.taxaCredito));
            stmt.ParamByName("TXD").SetValue(db::Value(b.taxaDebito));
            stmt.ParamByName("DC").SetAsInteger(diasCredito);
            stmt.ParamByName("DD").SetAsInteger(diasDebito);
            stmt.ParamByName("TIPO").SetAsString(b.tipo);
            stmt.ParamByName("TEF").SetAsString(Trim(b.codigoTef));
            stmt.ExecSQL();
            stmt.Close();
        };
        if (b.codigo <= 0) {
            // The helper picks the code and calls back with it, so the INSERT must use the code it
            // is given. The transaction is handed to the helper, and nothing is committed here for
            // this branch.
            r.codigo = common::GravaComProximoCodigo("BANDEIRAS_CARTAO", "CODIGO", cod, tr, [&](int c) {
                executa("INSERT INTO BANDEIRAS_CARTAO (CODIGO, CODIGO_ADMINISTRADORA, DESCRICAO, ATIVO, TAXA_CREDITO, "
                        "TAXA_DEBITO, DIAS_CREDITO, DIAS_DEBITO, TIPO_CARTAO, CODIGO_TEF) VALUES (:COD, :ADM, "
                        ":DESCRICAO, :ATIVO, :TXC, :TXD, :DC, :DD, :TIPO, :TEF)",
                        c);
            });
        } else {
            db::TransactionScope s(tr);
            executa("UPDATE BANDEIRAS_CARTAO SET CODIGO_ADMINISTRADORA = :ADM, DESCRICAO = :DESCRICAO, ATIVO = :ATIVO, "
                    "TAXA_CREDITO = :TXC, TAXA_DEBITO = :TXD, DIAS_CREDITO = :DC, DIAS_DEBITO = :DD, "
                    "TIPO_CARTAO = :TIPO, CODIGO_TEF = :TEF WHERE CODIGO = :COD",
                    b.codigo);
            s.Commit();
            r.codigo = b.codigo;
        }
        r.ok = true;
    } catch (const std::exception&) {
        // The failure may come before a transaction was started or after it ended, so the rollback
        // is conditional. The result is then reset so that no code from the failed attempt remains
        // beside the message.
        if (tr.InTransaction()) tr.Rollback();
        r = {};
        r.mensagem = "Erro ao Gravar a Bandeira";
    }
    return r;
}

// Checks for use and deletes inside one transaction. A code of 0 or less returns not ok and
// without a message, since there is nothing to delete.
ResultadoBandeira ExcluiBandeira(db::Database& banco, int codigo) {
    ResultadoBandeira r;
    if (codigo <= 0) return r;
    try {
        db::Transaction tr(banco);
        db::TransactionScope s(tr);
        // The receivables table may be absent from a database. The existence test comes first and
        // short-circuits, so the query never runs against a missing table or column, and the brand
        // then counts as unused.
        if (common::TabelaExiste(banco, "CONTAS_RECEBER_ADM_CARTAO", {"CODIGO_BANDEIRA"}) &&
            db::QueryExists(tr, "SELECT FIRST 1 1 FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO_BANDEIRA = :COD",
                            {{"COD", codigo}})) {
            r.mensagem = common::kEmUso;
            // Returns without committing; only reads have happened up to this point.
            return r;
        }
        db::Execute(tr, "DELETE FROM BANDEIRAS_CARTAO WHERE CODIGO = :COD", {{"COD", codigo}});
        s.Commit();
        r.ok = true;
        r.codigo = codigo;
    } catch (const std::exception&) {
        r = {};
        r.mensagem = "Erro ao excluir a bandeira";
    }
    return r;
}

// Reads all brands of one administrator in code order, in a transaction of its own. Nothing is
// caught here, so a database error reaches the caller; an administrator without brands gives an
// empty list.
std::vector<Bandeira> BandeirasDe(db::Database& banco, int administradora) {
    std::vector<Bandeira> r;
    db::Transaction tr(banco);
    db::Query q(banco, tr);
    tr.StartTransaction();
    q.SetSQL("SELECT * FROM BANDEIRAS_CARTAO WHERE CODIGO_ADMINISTRADORA = :ADM ORDER BY CODIGO");
    q.ParamByName("ADM").SetAsInteger(administradora);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        Bandeira b;
        b.codigo = q.FieldByName("CODIGO").AsInteger();
        b.administradora = administradora;
        b.descricao = q.FieldByName("DESCRICAO").AsString();
        // The flag is trimmed before comparing because a fixed-width column may come back padded.
        // Anything other than "S" reads as inactive.
        b.ativo = Trim(q.FieldByName("ATIVO").AsString()) == "S";
        b.tipo = Trim(q.FieldByName("TIPO_CARTAO").AsString());
        b.taxaCredito = q.FieldByName("TAXA_CREDITO").AsFloat();
        b.taxaDebito = q.FieldByName("TAXA_DEBITO").AsFloat();
        // Days are kept as text in Bandeira, in the form GravaBandeira parses again when saving.
        b.diasCredito = q.FieldByName("DIAS_CREDITO").AsString();
        b.diasDebito = q.FieldByName("DIAS_DEBITO").AsString();
        b.codigoTef = q.FieldByName("CODIGO_TEF").AsString();
        r.push_back(std::move(b));
    }
    q.Close();
    tr.Commit();
    return r;
}

// ---- cost centres ----

bool ContaValida(const std::string& digitos) {
    // Account levels are 1, 3 and 6 digits long, as in 3, 301 and 301001. Lengths 2, 4 and 5 stop
    // halfway through a level, so "30" and "3010" are refused. Only the length is tested: an empty
    // account passes, and non-digits are not noticed.
    const auto n = Trim(digitos).size();
    return !(n == 2 || n == 4 || n == 5);
}

// The default plan, each row holding account, description, R or D, debit/credit number and
// operational flag. Parents come before their children, and seeding numbers the rows in this
// order. The R or D does not settle the number: D goes with 0 in groups 3 and 6 but with 1 in
// group 8, so both are given. The rows with "=" are result lines and do not follow the 1, 3 and 6
// digit levels.
const std::vector<LinhaCentroCusto>& PlanoPadrao() {
    static const std::vector<LinhaCentroCusto> p{
        {"1", "RECEITA", 'R', 1, 'O'},
        {"101", "RECEITA BRUTA", 'R', 1, 'O'},
        {"102", "TOTAL CUSTO DAS MERCADORIAS", 'R', 1, 'O'},
        {"102001", "CUSTO DAS MERCADORIAS VENDIDA", 'R', 1, 'O'},
        {"2", "RECEITA LIQUIDA ( 2.01 - 2.02 )", 'R', 1, 'O'},
        {"201", "RECEITA BRUTA", 'R', 1, 'O'},
        {"201001", "VENDA DE MERCADORIA A VISTA CX", 'R', 1, 'O'},
        {"201002", "VENDA DE MERCADORIA A PRAZO CX", 'R', 1, 'O'},
        {"202", "COMPRAS FORNECEDORES REVENDA", 'R', 1, 'O'},
        {"202001", "COMPRA DE MERCADORIA A VISTA", 'R', 1, 'O'},
        {"202002", "PAGAMENTO DE MERCADORIA A PRAZO", 'R', 1, 'O'},
        {"3", "DESPESAS OPERACIONAL", 'D', 0, 'O'},
        {"301", "DESPESAS TRIBUTARIAS", 'D', 0, 'O'},
        {"301001", "(-) ICMS", 'D', 0, 'O'},
        {"301002", "COFINS", 'D', 0, 'O'},
        {"301003", "PIS", 'D', 0, 'O'},
        {"301004", "IRPJ", 'D', 0, 'O'},
        {"301005", "CONTRIBUICAO SOCIAL", 'D', 0, 'O'},
        {"301006", "IMPOSTOS MUNICIPAIS", 'D', 0, 'O'},
        {"301007", "SIMPLES", 'D', 0, 'O'},
        {"301008", "(-) ISSQN", 'D', 0, 'O'},
        {"301009", "(-) IMPOSTOS FEDERAIS", 'D', 0, 'O'},
        {"302", "DESPESAS COM PESSOAL", 'D', 0, 'O'},
        {"302001", "SALARIOS E ORDENADOS", 'D', 0, 'O'},
        {"302002", "PRO-LABORE", 'D', 0, 'O'},
        {"302003", "INSS", 'D', 0, 'O'},
        {"302004", "FGTS", 'D', 0, 'O'},
        {"302005", "ENCARGOS SOCIAIS", 'D', 0, 'O'},
        {"302006", "FERIAS / RESCISOES", 'D', 0, 'O'},
        {"302007", "HORAS EXTRAS / GRATIFICACOES", 'D', 0, 'O'},
        {"302008", "DESPESAS COM FUNCIONARIOS", 'D', 0, 'O'},
        {"302009", "13 SALARIO", 'D', 0, 'O'},
        {"302010", "COMISSOES\\INCENTIVOS", 'D', 0, 'O'},
        {"302011", "EMPRESTIMOS SOCIOS", 'D', 0, 'O'},
        {"303", "DESPESAS COM TRANSPORTE", 'D', 0, 'O'},
        {"303001", "FRETE", 'D', 0, 'O'},
        {"303002", "COMBUSTIVEIS", 'D', 0, 'O'},
        {"303003", "MANUTENCAO DE VEICULOS", 'D', 0, 'O'},
        {"303004", "IPVA / SEGUROS DE VEICULOS", 'D', 0, 'O'},
        {"304", "DESPESAS FINANCEIRAS", 'D', 0, 'O'},
        {"304001", "CPMF", 'D', 0, 'O'},
        {"304002", "DESPESAS BANCARIAS", 'D', 0, 'O'},
        {"304003", "JUROS S/EMPRESTIMOS", 'D', 0, 'O'},
        {"304004", "JUROS S/TITULOS", 'D', 0, 'O'},
        {"304005", "TAXAS CARTAO", 'D', 0, 'O'},
        {"305", "DESPESAS ADMINISTRATIVAS", 'D', 0, 'O'},
        {"305001", "PROPAGANDA/PUBLICIDADE", 'D', 0, 'O'},
        {"305002", "AGUA", 'D', 0, 'O'},
        {"305003", "MATERIAL DE EXPEDIENTE/LIMPEZA", 'D', 0, 'O'},
        {"305004", "HONORARIOS CONTABEIS", 'D', 0, 'O'},
        {"305005", "ALUGUES", 'D', 0, 'O'},
        {"305006", "MANUTENCAO IMOBILIZADO", 'D', 0, 'O'},
        {"305007", "ENERGIA", 'D', 0, 'O'},
        {"305008", "TELEFONE", 'D', 0, 'O'},
        {"305009", "IMPRESSOS", 'D', 0, 'O'},
        {"305010", "MATERIAL DE CONSUMO", 'D', 0, 'O'},
        {"305011", "HONORARIOS ADVOCATICIOS", 'D', 0, 'O'},
        {"305012", "DOACOES", 'D', 0, 'O'},
        {"305013", "MATERIAL DE INFORMATICA", 'D', 0, 'O'},
        {"305014", "EMBALAGENS", 'D', 0, 'O'},
        {"305015", "REFORMAS", 'D', 0, 'O'},
        {"305016", "CONSUTORIAS E TREINAMENTOS", 'D', 0, 'O'},
        {"305017", "SEGURANCA / OUTROS SEGUROS", 'D', 0, 'O'},
        {"305018", "ASSOCIACAO COMERCIAL", 'D', 0, 'O'},
        {"305019", "CORREIO", 'D', 0, 'O'},
        {"305020", "MATERIAL DE LIMPEZA E ALIMENTA", 'D', 0, 'O'},
        {"305021", "PROGRAMA (MANUTENCAO SISTEMA)", 'D', 0, 'O'},
        {"305022", "TAXAS MUNICIPAIS", 'D', 0, 'O'},
        {"305023", "OUTRAS DESPESAS", 'D', 0, 'O'},
        {"4", "RECEITA", 'R', 1, 'O'},
        {"401", "RECEITA NAO OPERACIONAL CAIXA", 'R', 1, 'O'},
        {"401001", "RECEB.JUROS S/VENDA MERCADORIA", 'R', 1, 'O'},
        {"401002", "RECEB.JUROS S/EMPRESTIMOS", 'R', 1, 'O'},
        {"401003", "RECEB.JUROS S/APLIC. FINANCEIR", 'R', 1, 'O'},
        {"401004", "RECEB. VENDAS SUCATA", 'R', 1, 'O'},
        {"401005", "RECEB. ALUGUEIS", 'R', 1, 'O'},
        {"401006", "RECEB. FRETES", 'R', 1, 'O'},
        {"401007", "DEPOSITO", 'R', 1, 'E'},
        {"5", "RECEITA VENDA IMOBILIZADO", 'R', 1, 'O'},
        {"501", "VENDA IMOBILIZADO", 'R', 1, 'O'},
        {"501001", "RECEB. VENDA VEICULOS/MAQUINAS", 'R', 1, 'O'},
        {"501002", "RECEB. VENDA TERRENOS/IMOVEIS", 'R', 1, 'O'},
        {"501003", "RECEB. VENDA MOVEIS E UTENSILI", 'R', 1, 'O'},
        {"6", "DESPESA AQUISICAO IMOBILIZADO", 'D', 0, 'O'},
        {"601", "COMPRA IMOBILIZADO", 'D', 0, 'O'},
        {"601001", "COMPRA VEICULO/MAQUINAS", 'D', 0, 'O'},
        {"601002", "COMPRAS TERRENOS/IMOVEIS", 'D', 0, 'O'},
        {"601003", "COMPRAS MOVEIS E UTENSILIOS", 'D', 0, 'O'},
        {"7", "ENTRADA EXTRA OPERACIONAL", 'R', 1, 'O'},
        {"701", "ENTRADA EXTRA OPERACIONAL", 'R', 1, 'O'},
        {"701001", "ADIANTAMENTO MERCADORIAS", 'R', 1, 'O'},
        {"701002", "EMPRESTIMO OBTIDO TERCEIROS", 'R', 1, 'O'},
        {"701003", "EMPRESTIMOS BANCARIOS", 'R', 1, 'O'},
        {"701004", "ENTRADA TRANSFERENCIA VALORES", 'R', 1, 'E'},
        {"8", "SAIDA EXTRA OPERACIONAL", 'D', 1, 'O'},
        {"801", "SAIDA EXTRA OPERACIONAL", 'D', 1, 'O'},
        {"801001", "EMPRESTIMOS A TERCEIROS", 'D', 1, 'O'},
        {"801002", "APLICACOES FINANCEIRAS", 'D', 1, 'O'},
        {"801003", "PAGTO EMPRESTIMOS TERCEIROS", 'D', 1, 'O'},
        {"801004", "PAGTO EMPRESTIMOS BANCARIOS", 'D', 1, 'O'},
        {"801005", "SAIDA TRANSFERENCIA VALORES", 'D', 1, 'O'},
        {"10=TC", "TOTAL RECEITA BRUTA COMP", 'R', 1, 'O'},
        {"10=TX", "TOTAL RECEITA BRUTA CAIXA", 'R', 1, 'O'},
        {"30=RC", "RESUL. LIQ. OPERACIONAL COMPET", 'D', 0, 'O'},
        {"30=RX", "RESUL. LIQ. OPERACIONAL CAIXA", 'D', 0, 'O'},
        {"40=RC", "RESUL. NAO OPERACIONAL COMPETE", 'R', 1, 'O'},
        {"40=RX", "RESUL. NAO OPERACIONAL CAIXA", 'R', 1, 'O'},
        {"60=RC", "RESUL. APOS IMOBILIZADO COMPET", 'D', 0, 'O'},
        {"60=RX", "RESUL. APOS IMOBILIZADO CAIXA", 'D', 0, 'O'},
        {"80=RC", "RESUL. EXTRA-OPERACIONAL COMPE", 'D', 1, 'O'},
        {"80=RX", "RESUL. EXTRA-OPERACIONAL CAIXA", 'D', 1, 'O'},
    };
    return p;
}

// Adds the default accounts that are missing and returns how many were added, so it can be run
// again at no cost. Rows are matched by account alone: one whose description was changed is
// neither overwritten nor duplicated.
int SemeiaCentrosCusto(db::Database& banco) {
    std::mt19937 rnd(std::random_device{}());
    // Each attempt opens a new transaction and reads the accounts and the highest code afresh,
    // because the values of a failed attempt are stale. Attempts 0 to 19 may be retried; a
    // duplicate key on attempt 20 is thrown on.
    for (int tentativa = 0;; ++tentativa) {
        db::Transaction tr(banco);
        try {
            db::TransactionScope s(tr);
            db::Query q(banco, tr);
            q.SetSQL("SELECT TRIM(CONTA) FROM CENTRO_CUSTO");
            q.Open();
            std::set<std::string> existentes;
            for (; !q.Eof(); q.Next()) existentes.insert(q.Fields(0).AsString());
            q.Close();
            // Holds pointers into the static plan, which outlives this call, so no rows are
            // copied.
            std::vector<const LinhaCentroCusto*> faltam;
            for (const auto& l : PlanoPadrao())
                if (!existentes.count(l.conta)) faltam.push_back(&l);
            if (faltam.empty()) {
                s.Commit();
                return 0;
            }
            // Read after the missing rows are known and in the same transaction. The code is
            // raised before each insert, so a highest code of 40 makes the first new row 41.
            int codigo = static_cast<int>(db::QueryInt(tr, "SELECT MAX(CODIGO) FROM CENTRO_CUSTO"));
            // Every seeded row gets TIPO 'A', headings included, so RegraCentroCusto does not
            // refuse them.
            q.SetSQL("INSERT INTO CENTRO_CUSTO (CODIGO, CONTA, DESCRICAO, TIPO, RECEITA_DESPESA, DEBCRED, OPERACIONAL) "
                     "VALUES (:COD, :CONTA, :DESCRICAO, 'A', :RD, :DC, :OP)");
            for (const auto* l : faltam) {
                q.ParamByName("COD").SetAsInteger(++codigo);
                q.ParamByName("CONTA").SetAsString(l->conta);
                q.ParamByName("DESCRICAO").SetAsString(l->descricao);
                q.ParamByName("RD").SetAsString(std::string(1, l->receitaDespesa));
                q.ParamByName("DC").SetAsInteger(l->debCred);
                q.ParamByName("OP").SetAsString(std::string(1, l->operacional));
                q.ExecSQL();
            }
            // One commit covers all the rows, so a failure midway does not leave a partly added
            // plan.
            s.Commit();
            return static_cast<int>(faltam.size());
        } catch (const std::exception& e) {
            // Another station holds or has just added the same rows or codes:
            // once it commits, the next read finds them.
            if (tentativa >= 20 || !common::ErroDeChaveDuplicada(e)) throw;
            // Waits a random 20 to 59 ms, so that two stations that collided are unlikely to
            // collide again in step.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + rnd() % 40));
        }
    }
}

// ---- payment forms ----

const std::vector<std::pair<std::string, std::string>>& TiposFormaPagamento() {
    // Pairs the label with the two-letter code; Verifica compares those codes, such as DN and TR,
    // with the TIPO field.
    static const std::vector<std::pair<std::string, std::string>> t{
        {"DINHEIRO", "DN"}, {"PROMISSÓRIA", "PR"}, {"CHEQUE", "CH"},     {"CARTÃO", "CA"},
        {"BOLETO", "BO"},   {"TICKET", "TI"},      {"CONTRA VALE", "CV"}, {"TROCO", "TR"},
        {"CONSULTA CHEQUE", "CC"}, {"TROCO VALE", "TV"}, {"DEPÓSITO", "DP"}, {"PIX", "PI"}};
    return t;
}

// A missing or blank price table becomes "-1", which keeps it apart from a typed "0", left as it
// is.
void AjustaFormaPagamento(common::Valores& v) {
    if (Trim(v["TABELA_PRECO"]).empty()) v["TABELA_PRECO"] = "-1";
}

RegistroFormaPagamento::RegistroFormaPagamento(db::Database& banco) : common::RegistroCadastro(banco, FormaPagamento()) {}

// Returns the code of a form that has this kind. Verifica takes 0 as none, and a failed query also
// gives 0, so it does not stop the save.
int RegistroFormaPagamento::FormaCadastrada(const std::string& tipo) const {
    try {
        return static_cast<int>(db::QueryInt(Banco(), "SELECT FIRST 1 CODIGO FROM FORMAS_PAGAMENTO WHERE TIPO = :TIPO",
                                             {{"TIPO", tipo}}));
    } catch (const std::exception&) {
        return 0;
    }
}

// Runs the common checks first and stops at their refusal, so the kind is examined only when the
// required fields are already in order.
common::Resultado RegistroFormaPagamento::Verifica(const common::Valores& v) const {
    auto r = common::RegistroCadastro::Verifica(v);
    if (!r.ok) return r;
    // The map is const and cannot be indexed, so a lookup is used; a missing field reads as blank.
    auto valor = [&](const char* c) {
        auto it = v.find(c);
        return it == v.end() ? std::string() : Trim(it->second);
    };
    const std::string tipo = valor("TIPO");
    // A form without a kind is refused with the register's general save error, and no field is
    // named.
    if (tipo.empty()) {
        r.ok = false;
        r.mensagem = Definicao().erroGravar;
        return r;
    }
    // A new record has no code and becomes 0, so any existing form of the same kind counts as
    // another one.
    const int atual = platform::sys::StrToIntDef(valor("CODIGO"), 0);
    // Only cash and change are limited to one form each; other kinds may repeat. If cash is stored
    // under code 1, saving code 1 again passes, while a new DN form is refused with a message
    // naming code 1.
    for (const auto& [t, nome] : {std::pair<const char*, const char*>{"DN", "Dinheiro"}, {"TR", "Troco"}}) {
        if (tipo != t) continue;
        const int outro = FormaCadastrada(t);
        if (outro != 0 && outro != atual) {
            r.ok = false;
            r.mensagem = std::string("Forma de pagamento com tipo ") + nome + " já cadastrada no código: " +
                         std::to_string(outro);
            r.campo = "TIPO";
        }
    }
    return r;
}

}  // namespace backoffice::finance

namespace backoffice::finance {
// Reopens the caller's query for one administrator and leaves it open for display. The added TIPO
// column carries the kind in words, with AMBOS for "A" as in TextoTipoCartao.
void AbreBandeiras(platform::db::Query& q, int administradora) {
    if (q.Active()) q.Close();
    q.SetSQL("SELECT B.*, CASE B.TIPO_CARTAO WHEN 'C' THEN 'CRÉDITO' WHEN 'D' THEN 'DÉBITO' WHEN 'A' THEN 'AMBOS' "
             "ELSE '' END AS TIPO FROM BANDEIRAS_CARTAO B WHERE B.CODIGO_ADMINISTRADORA = :ADM ORDER BY B.CODIGO");
    q.ParamByName("ADM").SetAsInteger(administradora);
    // A transaction the caller already started is reused; otherwise one is started and left active
    // while the query is open.
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    q.Open();
}
}  // namespace backoffice::finance

namespace backoffice::finance {
namespace {
// Shared by both lookups below, so they fill the result alike. Account and kind are trimmed for
// comparing, the description is kept as stored, and no row gives nullopt.
std::optional<CentroCustoAchado> CentroDaLinha(const std::optional<platform::db::Row>& r) {
    if (!r) return std::nullopt;
    CentroCustoAchado c;
    c.codigo = (*r)["CODIGO"].AsInteger();
    c.conta = Trim((*r)["CONTA"].AsString());
    c.descricao = (*r)["DESCRICAO"].AsString();
    c.tipo = Trim((*r)["TIPO"].AsString());
    return c;
}
}  // namespace

// The account is trimmed before the search and must match in full; part of an account finds
// nothing.
std::optional<CentroCustoAchado> CentroCustoPorConta(db::Database& banco, const std::string& conta) {
    return CentroDaLinha(db::QueryRow(banco, "SELECT CODIGO, CONTA, DESCRICAO, TIPO FROM CENTRO_CUSTO WHERE CONTA = :C",
                                      {{"C", Trim(conta)}}));
}
std::optional<CentroCustoAchado> CentroCustoPorCodigo(db::Database& banco, int codigo) {
    return CentroDaLinha(db::QueryRow(banco, "SELECT CODIGO, CONTA, DESCRICAO, TIPO FROM CENTRO_CUSTO WHERE CODIGO = :C",
                                      {{"C", codigo}}));
}

// Ties each account column of the payment form to its cost-centre column, under a group and a
// caption. An empty second name means the group has no cost centre, as in the payables posting.
// The names must be among those in kContasForma to be saved with the form.
const std::vector<GrupoConta>& GruposContaForma() {
    static const std::vector<GrupoConta> g{
        {"Conta a Receber", "Contas Corrente [Lançamento]", "CODIGO_CONTA_CTR", "CODIGO_CENTRO_CUSTO_CTR", 11, 3},
        {"Conta a Receber", "Contas Corrente [Estorno]", "CODIGO_CONTA_CTR_ESTORNO", "CODIGO_CENTRO_CUSTO_CTR_ESTORNO", 13, 5},
        {"Contas a Pagar", "Contas Corrente [Lançamento]", "CODIGO_CONTA_CTP", "", 12, 0},
        {"Contas a Pagar", "Contas Corrente [Estorno]", "CODIGO_CONTA_CTP_ESTORNO", "CODIGO_CENTRO_CUSTO_CTP_ESTORNO", 14, 6},
        {"Vendas", "Contas Corrente [Lançamento]", "CODIGO_CONTA_VENDAS", "CODIGO_CENTRO_CUSTO_VENDAS", 10, 2},
        {"Vendas", "Contas Corrente [Estorno]", "CODIGO_CONTA_VEN_ESTORNO", "CODIGO_CENTRO_CUSTO_VEN_ESTORNO", 15, 7},
    };
    return g;
}
}  // namespace backoffice::finance

namespace backoffice::finance {
common::DefinicaoConsulta ConsCentroCusto() {
    return Simples("FrmConsCentroCusto", "CENTRO_CUSTO", "DESCRICAO", "CODIGO", {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13});
}
// These three tags are also in the list of ConsCentroCusto. The answer has the meaning of the
// soNivel3 argument of PesquisaCentroCusto.
bool SoNivel3(int tag) { return tag == 8 || tag == 12 || tag == 13; }

// Searches by code when tipo is 0, by account when it is 1 and by description otherwise. The
// branches only collect condition, order and value; the query is then set up once at the end.
// Typed text reaches the database only as the VALOR parameter, never inside the SQL.
void PesquisaCentroCusto(db::Query& q, int tipo, const std::string& texto, bool soNivel3) {
    const std::string t = Trim(texto);
    // Keeps accounts of six characters or more: 301001 stays, while 301 and the five-character
    // result lines such as 10=TC drop out.
    std::string where = soNivel3 ? " WHERE CHAR_LENGTH(TRIM(CONTA)) > 5" : "";
    // Adds WHERE for the first condition and AND for later ones, so each branch works with or
    // without the level filter.
    auto junta = [&](const std::string& c) { where += (where.empty() ? " WHERE " : " AND ") + c; };
    std::string ordem;
    db::Value valor;
    // Tells whether the final SQL contains :VALOR, so every branch must keep it in step with the
    // condition it adds.
    bool usa = !t.empty();
    // A blank lists everything by code and "12" looks for code 12. Text such as "abc" gets a
    // condition that is never true, so the search opens empty instead of failing on the
    // conversion.
    if (tipo == 0) {
        int n = 0;
        if (!usa) ordem = " ORDER BY CODIGO";
        else if (platform::sys::TryStrToInt(t, n)) junta("CODIGO = :VALOR"), valor = n;
        else junta("1 = 0"), usa = false;
    } else if (tipo == 1) {
        std::string d;
        // Only the digits are kept, so an account typed as 3.01.001 finds 301001. Text without
        // digits counts as blank and lists all accounts in order.
        for (char c : t)
            if (c >= '0' && c <= '9') d += c;
        usa = !d.empty();
        if (!usa) ordem = " ORDER BY CONTA";
        else junta("CONTA = :VALOR"), valor = d;
    } else {
        // A prefix search that always binds its value. An empty text is a prefix of any filled
        // description and so lists them all. The text is used untrimmed, so leading spaces count.
        junta("DESCRICAO STARTING WITH :VALOR");
        ordem = " ORDER BY DESCRICAO";
        valor = texto;
        usa = true;
    }
    if (q.Active()) q.Close();
    q.SetSQL("SELECT C.*, CASE WHEN RECEITA_DESPESA = 'D' THEN 'DESPESA' ELSE 'RECEITA' END AS DR FROM CENTRO_CUSTO C" +
             where + ordem);
    // Set only when a branch put :VALOR in the text; the blank and the never-true searches have no
    // such parameter.
    if (usa) q.ParamByName("VALOR").SetValue(valor);
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    q.Open();
}

// Refuses a cost centre of kind "S" unless the search was opened with tag 0. An empty return means
// the choice is accepted.
std::optional<common::Recusa> RegraCentroCusto(int tag, const common::Escolha& e) {
    if (tag != 0 && Trim(e["TIPO"]) == "S") return common::Recusa{"Conta Sintética", false};
    return std::nullopt;
}
}  // namespace backoffice::finance
