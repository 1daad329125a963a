/*
 * Checks, saves, loads and looks up customers, with values travelling as texts keyed by column
 * name. The column list feeds DefinicaoCliente, which GravaCliente hands to the register engine
 * and whose list of referring tables also drives ClienteEmUso. LeCliente goes the other way and
 * turns a row back into texts. GravaCliente itself calls neither ValidaDocumento nor
 * ExigenciasNFe, so a form has to run those checks before saving. Apart from constant tables built
 * on first use, no state is kept here between calls.
 */
#include "common/cadastro_cliente.h"

#include <common/cep_client.h>
#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <common/text_helpers.h>

#include <platform/db/lookup.h>
#include <platform/db/memdataset.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace common::clientes {

namespace pdb = platform::db;
using platform::util::Trim;

using C = common::Conversao;

// A company without a row keeps both defaults: a blank document is refused and check digits are
// not verified. Only a capital "S" switches a setting on.
RegrasDocumento LeRegrasDocumento(pdb::Database& db, int codEmp) {
    RegrasDocumento r;
    if (auto row = pdb::QueryRow(db, "SELECT CADASTRAR_CLIENTE_SEM_CPF, VALIDA_CPFCNPJ FROM EMPRESA WHERE COD_EMP = :E",
                                 {{"E", codEmp}})) {
        r.semCpf = Trim((*row)["CADASTRAR_CLIENTE_SEM_CPF"].AsString()) == "S";
        r.validaCpfCnpj = Trim((*row)["VALIDA_CPFCNPJ"].AsString()) == "S";
    }
    return r;
}

// The length rule comes first and holds whatever the settings say: 9 characters give the CPF
// message, 12 the CNPJ one. The settings then decide whether a blank is accepted and whether the
// check digits count.
std::optional<std::string> ValidaDocumento(const std::string& texto, const RegrasDocumento& regras) {
    const std::string d = Trim(common::RetiraPontuacao(texto));
    if (!d.empty()) {
        if (d.size() < 11) return "CPF Inválido! Deve possuir 11 dígitos.";
        if (d.size() == 12 || d.size() == 13 || d.size() > 14) return "CNPJ Inválido! Deve possuir 14 dígitos.";
    }
    if (!regras.semCpf && d.empty())
        return "CPF/CNPJ não pode ser vazio!\rPara cadastrar em branco, altere o parâmetro no cadastro da empresa.";
    // Past this point only lengths 0, 11 and 14 are left. A blank allowed by semCpf meets neither
    // test below and passes.
    if (!regras.validaCpfCnpj) return std::nullopt;
    // The check digits only of a text of digits (anything else fails the check).
    const bool digitos = d.find_first_not_of("0123456789") == std::string::npos;
    if (d.size() == 11 && (!digitos || !common::ValidaCPF(d))) return "CPF Inválido! Verifique os números digitados.";
    if (d.size() == 14 && (!digitos || !common::ValidaCNPJ(d))) return "CNPJ Inválido! Verifique os números digitados.";
    return std::nullopt;
}

std::string EstadoPadraoCliente(pdb::Database& db, int codEmp) {
    // A missing row, a null and a blank column all end in the same default.
    const auto v = pdb::QueryValue(db, "SELECT EST_EMP FROM EMPRESA WHERE COD_EMP = :E", {{"E", codEmp}});
    const std::string uf = v && !v->IsNull() ? platform::util::Trim(v->AsString()) : std::string();
    return uf.empty() ? "ES" : uf;
}

// Each name must match both a column of CLIENTE and the key under which the form puts its text. A
// column added here is written by both variants unless DefinicaoCliente leaves it out. The list is
// built once, so the returned reference stays valid.
const std::vector<common::Campo>& ColunasCliente() {
    static const std::vector<common::Campo> c{
        {"FJ_CLI", C::Texto},           {"NOME_CLI", C::TextoAparado},      {"COD_CLA", C::Inteiro},
        {"ENDRES_CLI", C::TextoOuNulo}, {"BAIRES_CLI", C::TextoOuNulo},     {"CIDRES_CLI", C::TextoOuNulo},
        {"ESTRES_CLI", C::TextoOuNulo}, {"CEPRES_CLI", C::Texto},           {"TELRES_CLI", C::Texto},
        {"NUMRES_CLI", C::TextoAparado}, {"PONTO_REFERENCIA", C::TextoOuNulo}, {"CODIGO_IBGE", C::InteiroOuNulo},
        {"CELULAR_CLI", C::Texto},      {"EMAIL_CLI", C::TextoOuNulo},      {"COD_PAIS", C::InteiroOuNulo},
        {"PAIS", C::Texto},             {"ENDCOM_CLI", C::TextoOuNulo},     {"BAICOM_CLI", C::TextoOuNulo},
        {"CIDCOM_CLI", C::TextoOuNulo}, {"ESTCOM_CLI", C::TextoOuNulo},     {"CEPCOM_CLI", C::Texto},
        {"TELCOM_CLI", C::Texto},       {"NUMCOM_CLI", C::TextoAparado},    {"EMPRESA_TRAB_CLI", C::TextoOuNulo},
        {"PROFISSAO_CLI", C::TextoOuNulo}, {"ENDCOB_CLI", C::TextoOuNulo},  {"BAICOB_CLI", C::TextoOuNulo},
        {"CIDCOB_CLI", C::TextoOuNulo}, {"ESTCOB_CLI", C::TextoOuNulo},     {"CEPCOB_CLI", C::Texto},
        {"TELCOB_CLI", C::Texto},       {"NUMCOB_CLI", C::TextoAparado},    {"CNPJ_CLI", C::Texto},
        {"DOC_CLI", C::TextoOuNulo},    {"INSC_ESTADUAL", C::TextoOuNulo},  {"NASCIMENTO_CLI", C::DataOuNula},
        {"PAI_CLI", C::TextoOuNulo},    {"MAE_CLI", C::TextoOuNulo},        {"RENDA_CLI", C::Decimal},
        {"LIMITE_CLI", C::Decimal},     {"LIMITE_CHEQUE", C::Decimal},      {"ATRAZO_MAXIMO_CLI", C::InteiroOuNulo},
        {"IMP_SALDO_PENDENTE_CLI", C::Texto}, {"CONTROLAR_LIMITE", C::Texto}, {"TIPO_CREDITO_CLI", C::TextoOuNulo},
        {"DATA_CONSULTA_SPC", C::DataOuNula}, {"DATA_REGISTRO_SPC", C::DataOuNula},
        {"DATA_REABILITACAO_SPC", C::DataOuNula}, {"ESTCIVIL_CLI", C::TextoOuNulo},
        {"CONJUGE_CLI", C::TextoOuNulo}, {"RENDA_CONJUGE", C::Decimal},     {"PROF_CONJUGE", C::TextoOuNulo},
        {"TRABALHO_CONJUGE", C::TextoOuNulo}, {"NOME_FANTASIA", C::TextoOuNulo}, {"CONTATO_CLI", C::TextoOuNulo},
        {"ATIVO_CLI", C::Texto},        {"BLOQUEADO_CLI", C::Texto},        {"COD_CON", C::Inteiro},
        {"DATACADASTRO_CLI", C::DataOuNula}, {"OBS_VENDA", C::TextoOuNulo}, {"OBS_CLI", C::TextoOuNulo},
        {"COD_DEPENDENTE", C::InteiroOuNulo}, {"NOME_DEPENDENTE", C::TextoAparado},
        {"GRAU_PARENTESCO", C::TextoAparado}, {"COD_VENDEDOR", C::InteiroOuNulo},
    };
    return c;
}

namespace {

// A column absent from the map reads as "", so ExigenciasNFe treats it like one left blank.
std::string Texto(const common::Valores& v, const std::string& c) {
    auto it = v.find(c);
    return it == v.end() ? std::string() : it->second;
}

// Null becomes "", so a caller of LeCliente cannot tell a null from an empty text. Types other
// than the three formatted here use the field's own text.
std::string ComoTexto(const pdb::Field& f) {
    if (f.IsNull()) return {};
    switch (f.DataType()) {
    case pdb::DataType::Date: return platform::sys::DateToStr(f.AsDateTime());
    case pdb::DataType::Float:
    case pdb::DataType::Currency: return platform::sys::FloatToStr(f.AsFloat());
    default: return f.AsString();
    }
}

// The agreement's and the class's names; inner joins: a customer without
// both is not listed. Each name is a primary-key lookup per customer row.

}  // namespace

// The class is tested before the agreement, and with both missing only the class is reported.
std::optional<std::string> ExigenciasNFe(const common::Valores& v) {
    if (Trim(Texto(v, "COD_CLA")).empty()) return "Informa o código de Classificação ";
    if (Trim(Texto(v, "COD_CON")).empty()) return "Informa o código de convênio ";
    return std::nullopt;
}

std::optional<std::string> DocumentoAoSairNFe(const std::string& texto, bool pessoa, bool semCpf) {
    const std::string d = Trim(common::RetiraPontuacao(texto));
    // An optional holding "" is not nullopt: it means stay on the field but show nothing. Callers
    // must therefore test whether there is a value, not whether the text is empty.
    if (d.empty()) return semCpf ? std::nullopt : std::optional<std::string>("");
    if (!pessoa) return common::ValidaCNPJ(texto) ? std::nullopt : std::optional<std::string>("CNPJ Inválido");
    const bool digitos = d.find_first_not_of("0123456789") == std::string::npos;
    // The digit test stands first so that ValidaCPF is called only with digits.
    return digitos && common::ValidaCPF(d) ? std::nullopt : std::optional<std::string>("CPF Inválido");
}

// The variant changes the written columns and the start of the error message; the tables that keep
// a customer are the same for both.
common::DefinicaoCadastro DefinicaoCliente(VarianteCliente variante) {
    const bool nfe = variante == VarianteCliente::ProgramaNFe;
    common::DefinicaoCadastro d{"CLIENTE", "COD_CLI", {}, kAcessoCliente, {}, {},
                                nfe ? "Erro ao Gravar o Cliente, Erro: " : "Erro ao Gravar o Cliente:"};
    // The three columns are left out of the definition, not written as blanks, because the NF-e
    // form has no controls for them and an update must not wipe what the back office stored.
    for (const auto& c : ColunasCliente())
        if (!nfe || (c.coluna != "COD_VENDEDOR" && c.coluna != "COD_PAIS" && c.coluna != "PAIS")) d.campos.push_back(c);
    d.causaNoErro = true;
    // Sales, receivables, cheques, invoices, dependants and price tables keep a customer.
    for (auto [t, c] : {std::pair{"VENDAS", "COD_CLI"}, {"PRE_VENDA", "COD_CLI"}, {"CONTAS_RECEBER", "COD_CLI"},
                        {"CHEQUE", "COD_CLI"}, {"NOTA_FISCAL", "COD_CLI"}, {"OUTRAS_SAIDAS", "COD_CLI"},
                        {"CONTAS_RECEBER_ADM_CARTAO", "COD_CLI"}, {"CLIENTE", "COD_DEPENDENTE"},
                        {"CLIENTE_PRECO", "COD_CLIENTE"}})
        d.usos.push_back({t, {c}});
    return d;
}

// For a new customer codigo is ignored and the engine chooses the code, which is returned. For an
// update the caller must pass the code, as the default 0 would be taken as the key.
int GravaCliente(pdb::Database& db, bool inserindo, const common::Valores& v, int codigo, VarianteCliente variante) {
    common::RegistroCadastro registro(db, DefinicaoCliente(variante));
    const common::Resultado r =
        registro.Gravar(inserindo, v, {}, inserindo ? std::nullopt : std::optional<int>(codigo));
    // The engine reports failure in its result; it is turned into an exception here so that the
    // returned code always belongs to a saved row.
    if (!r.ok) throw ErroGravarCliente(r.mensagem);
    return r.codigo;
}

std::optional<common::Valores> LeCliente(pdb::Database& db, int codigo) {
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    // Left joins, so a customer without agreement, class or seller still loads, with those names
    // as "".
    q.SetSQL(std::string("SELECT C.*, CV.NOME_CON, CL.NOME_CLA, V.NOME_VEND FROM CLIENTE C "
                         "LEFT JOIN CONVENIO CV ON CV.COD_CON = C.COD_CON "
                         "LEFT JOIN CLASSIF_CLIENTE CL ON CL.COD_CLA = C.COD_CLA "
                         "LEFT JOIN VENDEDOR V ON V.COD_VEND = C.COD_VENDEDOR WHERE C.COD_CLI = :COD"));
    q.ParamByName("COD").SetAsInteger(codigo);
    q.Open();
    // Leaves without Commit, which costs nothing as the transaction has only read.
    if (q.Eof()) return std::nullopt;
    common::Valores v;
    // Keyed by field name: a joined column named like one of CLIENTE would replace its value, so
    // any column added to the select needs a name of its own.
    for (std::size_t i = 0; i < q.FieldCount(); ++i) v[q.Fields(i).FieldName()] = ComoTexto(q.Fields(i));
    q.Close();
    scope.Commit();
    return v;
}

// Looks at the whole table, including the customer being edited, so on an update an unchanged name
// is found as well.
bool VerificaCliente(pdb::Database& db, const std::string& nome) {
    return pdb::QueryExists(db, "SELECT FIRST 1 1 FROM CLIENTE WHERE NOME_CLI = :NOMECLI", {{"NOMECLI", Trim(nome)}});
}

// Compares the text as stored: bare digits do not find a document saved with its punctuation. As
// with VerificaCliente, the customer's own row counts too.
bool DocumentoCadastrado(pdb::Database& db, const std::string& mascarado) {
    return pdb::QueryExists(db, "SELECT FIRST 1 CNPJ_CLI FROM CLIENTE WHERE CNPJ_CLI = :DOC", {{"DOC", mascarado}});
}

// nullopt means no such code; a customer whose name is blank gives "".
std::optional<std::string> NomeCliente(pdb::Database& db, int codigo) {
    auto v = pdb::QueryValue(db, "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = :COD", {{"COD", codigo}});
    if (!v) return std::nullopt;
    return Trim(v->AsString());
}

// Walks the same list of tables that the register engine gets. CLIENTE is in it through
// COD_DEPENDENTE, so a holder with dependants counts as in use.
bool ClienteEmUso(pdb::Database& db, int codigo) {
    for (const auto& u : DefinicaoCliente().usos) {
        // Tables of later modules count once they exist.
        if (!common::TabelaExiste(db, u.tabela, u.colunas)) continue;
        // SQL cannot bind table and column names as parameters, so they are joined in from the
        // fixed list of DefinicaoCliente; only the code is bound.
        if (pdb::QueryExists(db, "SELECT FIRST 1 1 FROM " + u.tabela + " WHERE " + u.colunas.at(0) + " = :COD",
                             {{"COD", codigo}}))
            return true;
    }
    return false;
}

// The result is what DefineBloqueio expects as `antes`.
std::string SituacaoBloqueio(pdb::Database& db, int codigo) {
    return Trim(pdb::QueryString(db, "SELECT BLOQUEADO_CLI FROM CLIENTE WHERE COD_CLI = :CODCLI", {{"CODCLI", codigo}}));
}

// The old value in the WHERE settles races between stations: if two read "N" and both block, the
// first changes one row and gets true, the second finds no row with "N" and gets false. A code
// without a row also gives false.
bool DefineBloqueio(pdb::Database& db, int codigo, bool bloquear, const std::string& antes) {
    if (!common::Acesso(kAcessoCliente, "A")) throw std::runtime_error(common::kSemPermissao);
    return pdb::Execute(db,
                          "UPDATE CLIENTE SET BLOQUEADO_CLI = :SIT WHERE COD_CLI = :CODCLI AND TRIM(BLOQUEADO_CLI) = :ANTES",
                          {{"SIT", std::string(bloquear ? "S" : "N")}, {"CODCLI", codigo}, {"ANTES", Trim(antes)}}) == 1;
}

// The service answers with a single text, which SeparaEndereco splits into the five parts. Nothing
// is caught here, so a fault of the service reaches the caller.
EnderecoCep BuscaCep(const std::string& cep) {
    const auto& cfg = common::ConfiguracaoCep();
    const std::string resposta = common::GetCEPServicePort(false)->obterLogradouroAuth(cep, cfg.usuario, cfg.senha);
    EnderecoCep e;
    common::SeparaEndereco(resposta, e.logradouro, e.bairro, e.cidade, e.uf, e.municipio);
    return e;
}

std::vector<LinhaDependente> ArvoreDependentes(pdb::Database& db, int codigo, bool temTitular) {
    std::vector<LinhaDependente> r;
    // Code 0 stands for no customer and gives an empty tree, without even an information line.
    if (codigo == 0) return r;
    // A customer who has a holder gets this one line and no query, so the tree never goes deeper
    // than one level.
    if (temTitular) return {{"INFORMAÇÃO : Cliente pertence a um grupo de dependentes", 0, 2}};
    pdb::Transaction tr(db);
    pdb::TransactionScope scope(tr);
    pdb::Query q(db, tr);
    q.SetSQL("SELECT COD_CLI, NOME_CLI, GRAU_PARENTESCO FROM CLIENTE WHERE COD_DEPENDENTE = :CODCLI ORDER BY COD_CLI");
    q.ParamByName("CODCLI").SetAsInteger(codigo);
    for (q.Open(); !q.Eof(); q.Next()) {
        // The heading is added with the first dependant, so an empty list after the loop means
        // there were none.
        if (r.empty()) r.push_back({"Lista de clientes dependentes", 0, 1});
        // Gives "12 - NAME      -> FILHO". The code must stay in front of the first hyphen, where
        // CodigoDaLinha reads it back.
        r.push_back({q.Fields(0).AsString() + " - " + q.Fields(1).AsString() + "      -> " + q.Fields(2).AsString(), 1,
                     2});
    }
    q.Close();
    scope.Commit();
    if (r.empty()) r.push_back({"INFORMAÇÃO : Cliente não possui dependentes", 0, 3});
    return r;
}

std::optional<int> CodigoDaLinha(const std::string& texto) {
    // Recognises the root lines by words from the texts in ArvoreDependentes; rewording those
    // lines means changing this test as well.
    if (texto.find("INFORMAÇÃO") != std::string::npos || texto.find("Lista") != std::string::npos) return std::nullopt;
    // Only the first hyphen matters, so hyphens in the name do no harm: "12 - NAME" is cut to "12
    // " and trimmed to 12. Without a hyphen the whole text is tried as a number.
    const auto p = texto.find('-');
    int n = 0;
    if (!platform::sys::TryStrToInt(Trim(texto.substr(0, p)), n)) return std::nullopt;
    return n;
}

// The 26 states and the federal district, in alphabetical order of their codes. The default "ES"
// of EstadoPadraoCliente is among them.
const std::vector<std::string>& UnidadesFederacao() {
    static const std::vector<std::string> e{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                            "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return e;
}

common::DefinicaoConsulta ConsPais() {
    // No kind kept; the name and the code are both searched by their start.
    return {.nome = "frmConsultaPais", .ini = "", .select = "SELECT * FROM PAISES", .colunaNome = "DESCRICAO",
            .colunaCodigo = "COD", .tags = {0}, .comecaCom = true};
}

common::DefinicaoConsulta ConsMunicipiosCliente() {
    // The names are searched without regard to accents or case: "SAO PAULO" finds "SÃO PAULO".
    return {.nome = "FrmConsMunicipios",
            .select = "SELECT CODIGO_MUNICIPIO, CAST(DESCRICAO AS VARCHAR(60) CHARACTER SET UTF8) COLLATE UNICODE_CI_AI "
                      "AS DESCRICAO, UF FROM MUNICIPIOS",
            .colunaNome = "DESCRICAO",
            .colunaCodigo = "CODIGO_MUNICIPIO", .tags = {1, 2, 3, 4, 5}};
}

}  // namespace common::clientes
