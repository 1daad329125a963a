/*
 * Turns a station's column texts into a CAIXA row and back, and keeps its two index tables. One
 * column list, Colunas(), drives the insert, the update, the binding of parameters and the read,
 * so these stay in step. A save checks the access right, settles the NFC-e series and writes the
 * row in one transaction; a deletion first looks for records that still name the station. Station
 * and index rows are always reached by code and company together, while ICMS groups and payment
 * forms are looked up by code alone. The item functions in between are stateless maps from list
 * positions to stored values.
 */
#include "backoffice/stations/caixas.h"
#include "backoffice/stations/comandos.h"

#include <common/register_forms.h>
#include <common/serie_nfce.h>

#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::stations {

namespace db = platform::db;
using common::Conversao;
using platform::util::Trim;

namespace {

// The name goes into the SQL both as column and, after a colon, as parameter, so it is a literal
// from the list below and not a text from outside. The conversion decides how an empty or typed
// text is bound.
struct ColunaCaixa {
    const char* nome;
    Conversao conversao;
};

// TIMESTAMP columns are told apart by name: the engine's conversions have no date-time.
constexpr const char* kDataHoraSB = "R01_DATAHORA_SB";
// The register's NFC-e series, written only when given (and for a new register).
constexpr const char* kSerieNFCe = "NFCE_SERIE";
// Whole numbers that are 0 when left empty.
constexpr const char* kZeroQuandoVazio[] = {"INTERVALO_RECEBE", "INTERVALO_TRANSMITE", "DIAS_ATUALIZACAO_PAF"};

// A row added here reaches the insert, the update, Ler and ColunasCaixa() at once, so the column
// must exist in CAIXA. COD_CAI, COD_EMP and NFCE_SERIE are left out because Gravar binds them by
// rules of their own.
const std::vector<ColunaCaixa>& Colunas() {
    static const std::vector<ColunaCaixa> c = {
        {"DESC_CAI", Conversao::Texto},
        {"TAMANHO_DESC_CUPOM", Conversao::Inteiro},
        {"PORTA_IMP", Conversao::TextoOuNulo},
        {"INDICE_GAVETA", Conversao::Inteiro},
        {"ECF_MFD", Conversao::Texto},
        {"TRUNCAR_CAI", Conversao::Texto},
        {"IMPRIMIR_COMPROVANTE_ECF", Conversao::Texto},
        {"CORTA_PAPEL", Conversao::Texto},
        {"CASAS_DECIMAIS", Conversao::Inteiro},
        {"CASAS_DECIMAIS_UNITARIO", Conversao::Inteiro},
        {"R01_MARCA_ECF", Conversao::TextoOuNulo},
        {"R01_MODELO_ECF", Conversao::TextoOuNulo},
        {"R01_NUMERO_SERIE", Conversao::TextoOuNulo},
        {"R01_MF_ADICIONAL", Conversao::TextoOuNulo},
        {"R01_TIPO_ECF", Conversao::TextoOuNulo},
        {"R01_VERSAO_SB", Conversao::TextoOuNulo},
        {"R01_DATAHORA_SB", Conversao::TextoOuNulo},
        {"R01_CNPJ_USUARIO", Conversao::TextoOuNulo},
        {"R01_IE_USUARIO", Conversao::TextoOuNulo},
        {"R01_NUMERO_USUARIO", Conversao::InteiroOuNulo},
        {"CODIGO_NACIONAL_IDENTIFICACAO", Conversao::TextoAparado},
        {"INDICE_BALANCA", Conversao::Inteiro},
        {"PORTA_BALANCA", Conversao::InteiroOuNulo},
        {"BAUD_BALANCA", Conversao::InteiroOuNulo},
        {"TEF_CAI", Conversao::Texto},
        {"IP_SERVIDOR_TEF", Conversao::TextoOuNulo},
        {"ID_LOJA_TEF", Conversao::TextoOuNulo},
        {"ID_TERMINAL_TEF", Conversao::TextoOuNulo},
        {"EXPORTAR_DADOS", Conversao::Texto},
        {"CAMINHO_BANCO", Conversao::TextoOuNulo},
        {"INTERVALO_RECEBE", Conversao::Inteiro},
        {"INTERVALO_TRANSMITE", Conversao::Inteiro},
        {"DIAS_ATUALIZACAO_PAF", Conversao::Inteiro},
        {"CAMINHO_MONITOR", Conversao::Texto},
        {"TP_EMISSAO", Conversao::Inteiro},
        {"IMPRIME_FICHA", Conversao::Texto},
        {"LINHA1", Conversao::TextoAparado},
        {"LINHA2", Conversao::TextoAparado},
        {"LINHA3", Conversao::TextoAparado},
        {"INDICE_GER_OS", Conversao::TextoAparado},
        {"INDICE_GER_ORCAMENTO", Conversao::TextoAparado},
        {"INDICE_GER_MESA", Conversao::TextoAparado},
    };
    return c;
}

// A column the caller did not send reads as empty. Gravar binds every listed column, so a partial
// map on an update blanks the missing ones instead of leaving them as they were.
std::string Texto(const Valores& v, const std::string& coluna) {
    auto it = v.find(coluna);
    return it == v.end() ? std::string() : it->second;
}

// The rules tied to one column come before the general conversion. A blank INTERVALO_RECEBE
// becomes "0" and is then converted like a typed zero; a blank TAMANHO_DESC_CUPOM, not in the zero
// list, goes on as it is.
db::Value Converte(const ColunaCaixa& c, std::string texto) {
    const std::string nome = c.nome;
    // As a std::string the name is compared by its characters; two char pointers would be compared
    // by address.
    if (nome == kDataHoraSB) {
        if (Trim(texto).empty()) return db::Value::Null();
        return db::Value::DateTime(platform::sys::StrToDateTime(Trim(texto)));
    }
    for (const char* z : kZeroQuandoVazio)
        if (nome == z && Trim(texto).empty()) texto = "0";
    return common::Converte(c.conversao, texto);
}

using detail::Falha;
using detail::Ok;

// What may still name a station of a company (checked where the table exists).
struct UsoCaixa {
    const char* tabela;
    const char* coluna;
};
// The column is given per table because CHEQUE calls it COD_CAIXA. The two index tables are not
// listed: their rows do not block a deletion, since Excluir removes them itself.
constexpr UsoCaixa kUsos[] = {
    {"VENDAS", "COD_CAI"},          {"ABRE_FECHA_CAIXA", "COD_CAI"}, {"SANGRIAS_ECF", "COD_CAI"},
    {"SUPRIMENTOS_ECF", "COD_CAI"}, {"CONTAS_RECEBER", "COD_CAI"},   {"CONTA_CLIENTE", "COD_CAI"},
    {"CHEQUE", "COD_CAIXA"},
};

}  // namespace

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The order is that of Colunas(), and NFCE_SERIE is not among the names.
const std::vector<std::string>& ColunasCaixa() {
    static const std::vector<std::string> nomes = [] {
        std::vector<std::string> n;
        for (const auto& c : Colunas()) n.push_back(c.nome);
        return n;
    }();
    return nomes;
}

// The stored value is one above the list position, which frees 0 for "none": item 0 gives 1, item
// 2 gives 3, item -1 gives 0.
int GavetaDoItem(int item) { return item < 0 ? 0 : item + 1; }
// Only 1 to 3 name a drawer in the list. Anything else, such as 0 or the -999 the form passes for
// a text that is no number, selects nothing.
int ItemDaGaveta(int gaveta) { return gaveta >= 1 && gaveta <= 3 ? gaveta - 1 : -1; }
int CasasDoItem(int item) { return item == 1 ? 3 : 2; }
// Works on the stored text: "2" gives item 0, " 3 " gives item 1, "" or "4" gives -1.
int ItemDasCasas(const std::string& casas) {
    const std::string c = Trim(casas);
    return c == "2" ? 0 : c == "3" ? 1 : -1;
}
// Items 0 to 8 become "1" to "9"; a position outside the list gives the empty text.
std::string PortaBalancaDoItem(int item) { return item < 0 || item > 8 ? std::string() : std::to_string(item + 1); }
int ItemDaPortaBalanca(const std::string& porta) {
    int n = 0;
    // The range is tested only after the text was read as a number, so "COM1" or an empty text
    // gives -1, and "9" gives 8.
    return platform::sys::TryStrToInt(Trim(porta), n) && n >= 1 && n <= 9 ? n - 1 : -1;
}
// The form fills its list from this vector, so a position in the list is an index here. Reordering
// the rates changes nothing stored, because the rate itself is saved.
const std::vector<std::string>& BaudsBalanca() {
    static const std::vector<std::string> b = {"1200", "2400", "4800", "9600", "19200", "38400"};
    return b;
}
std::string BaudDoItem(int item) {
    // The size is cast to int so that a negative item is not compared as a huge unsigned number.
    // Item 3 gives "9600", item 6 gives the empty text.
    return item < 0 || item >= static_cast<int>(BaudsBalanca().size()) ? std::string() : BaudsBalanca()[item];
}
int ItemDoBaud(const std::string& baud) {
    const std::string b = Trim(baud);
    for (std::size_t i = 0; i < BaudsBalanca().size(); ++i)
        if (BaudsBalanca()[i] == b) return static_cast<int>(i);
    return -1;
}
// Either part may be missing; the outer Trim drops the blank left by the join, so a lone date or a
// lone time is parsed by itself. The result is rewritten in the layout Ler also returns, where
// "nn" stands for minutes because "mm" is the month.
std::string DataHoraSB(const std::string& data, const std::string& hora) {
    const std::string d = Trim(data), h = Trim(hora);
    if (d.empty() && h.empty()) return {};
    const std::string texto = Trim(d + " " + h);
    platform::sys::TDateTime dt;
    if (!platform::sys::TryStrToDateTime(texto, dt)) throw std::invalid_argument("'" + texto + "' não é uma data");
    return platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", dt);
}
// Goes through a real date-time instead of cutting the text, so both parts come out in the
// platform's own date and time formats. An empty text gives two empty parts.
DataEHora SeparaDataHoraSB(const std::string& dataHora) {
    const std::string t = Trim(dataHora);
    if (t.empty()) return {};
    const auto dt = platform::sys::StrToDateTime(t);
    return {platform::sys::DateToStr(dt), platform::sys::TimeToStr(dt)};
}
// Only item 0 gives "S"; no choice (-1) is therefore saved as "N".
std::string FichaDoItem(int item) { return item == 0 ? "S" : "N"; }
int ItemDaFicha(const std::string& ficha) {
    const std::string f = Trim(ficha);
    return f == "S" ? 0 : f == "N" ? 1 : -1;
}
int ItemDaPortaImpressora(const std::string& porta) {
    const std::string p = Trim(porta);
    return p == "COM1" ? 0 : p == "COM2" ? 1 : -1;
}

// The database is held by reference and must outlive this object.
Caixas::Caixas(db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

// The right is checked before a transaction is made. Everything after runs inside the try, so a
// text that fails to convert ends in the same message as a refused statement. Leaving by return or
// exception before Commit writes nothing.
Resultado Caixas::Gravar(bool inserindo, const std::string& codigo, const Valores& v) {
    if (!common::Acesso(kAcessoCaixa, inserindo ? "I" : "A")) return common::RegistroCadastro::Recusado();
    db::Transaction tr(db_);
    try {
        db::TransactionScope escopo(tr);
        // One register per NFC-e series: a new register without one takes a
        // free series; a series another register issues in is refused.
        const int cod = common::Converte(Conversao::Inteiro, codigo).AsInteger();
        // An update touches the series only when the caller sends that key; without it the column
        // is absent from the statement and keeps its value. A new register always gets one.
        const bool comSerie = inserindo || v.count(kSerieNFCe);
        int serie = 0;
        if (comSerie) {
            const std::string texto = Trim(Texto(v, kSerieNFCe));
            // Three cases: a typed "5" is taken as 5; an empty text on a new register asks
            // SerieLivre for a free one; an empty text on an update gives 0, which is bound as
            // NULL further down.
            serie = !texto.empty() ? common::Converte(Conversao::Inteiro, texto).AsInteger()
                    : inserindo    ? common::SerieLivre(tr, codEmp_, cod)
                                   : 0;
            if (Trim(Texto(v, "TP_EMISSAO")) != "2") {  // 2: mirror sales only, no NFC-e
                const common::OutroCaixaDaSerie outro = common::OutroCaixaNaSerie(tr, codEmp_, cod, serie);
                // A non-zero caixa is the register that already holds the series. The return
                // leaves the scope without a commit.
                if (outro.caixa) return Falha(common::TextoSerieEmUso(serie, outro));
            }
        }
        db::Query q(db_, tr);
        std::string sql;
        if (inserindo) {
            std::string colunas = "COD_CAI, COD_EMP", valores = ":COD_CAI, :COD_EMP";
            // Adds ", DESC_CAI" to one list and ", :DESC_CAI" to the other, and so on. The binding
            // loop below relies on parameters named exactly like their columns.
            for (const auto& c : Colunas()) {
                colunas += std::string(", ") + c.nome;
                valores += std::string(", :") + c.nome;
            }
            colunas += std::string(", ") + kSerieNFCe;
            valores += std::string(", :") + kSerieNFCe;
            sql = "INSERT INTO CAIXA (" + colunas + ") VALUES (" + valores + ")";
        } else {
            std::string sets;
            // The comma is put before every pair but the first, while sets is still empty. The key
            // is not among the pairs, so an update cannot change a station's code.
            for (const auto& c : Colunas()) sets += (sets.empty() ? "" : ", ") + std::string(c.nome) + " = :" + c.nome;
            if (comSerie) sets += std::string(", ") + kSerieNFCe + " = :" + kSerieNFCe;
            sql = "UPDATE CAIXA SET " + sets + " WHERE COD_CAI = :COD_CAI AND COD_EMP = :COD_EMP";
        }
        q.SetSQL(sql);
        // The parameter exists only if the SQL names it, so the binding hangs on the same flag as
        // the column.
        if (comSerie) {
            // A register left without one keeps none (it issues in series 0).
            if (serie == 0 && !inserindo && Trim(Texto(v, kSerieNFCe)).empty())
                q.ParamByName(kSerieNFCe).SetValue(db::Value::Null());
            else
                q.ParamByName(kSerieNFCe).SetAsInteger(serie);
        }
        q.ParamByName("COD_CAI").SetValue(common::Converte(Conversao::Inteiro, codigo));
        q.ParamByName("COD_EMP").SetAsInteger(codEmp_);
        for (const auto& c : Colunas()) q.ParamByName(c.nome).SetValue(Converte(c, Texto(v, c.nome)));
        q.ExecSQL();
        // An update that matches no row is no database error by itself. Throwing here turns a code
        // unknown in this company into a failure instead of a reported success.
        if (!inserindo && q.RowsAffected() == 0) throw std::runtime_error("caixa não encontrado");
        escopo.Commit();
        Resultado r = Ok();
        r.codigo = common::Converte(Conversao::Inteiro, codigo).AsInteger();
        return r;
    } catch (const std::exception&) {
        return Falha("Erro ao Gravar o Caixa");
    }
}

// The map has the keys Gravar expects, NFCE_SERIE included, so a map read here and saved again
// writes the series too.
std::optional<Valores> Caixas::Ler(int codigo) {
    db::Transaction tr(db_);
    tr.StartTransaction();
    db::Query q(db_, tr);
    q.SetSQL("SELECT * FROM CAIXA WHERE COD_CAI = :COD AND COD_EMP = :EMP");
    q.ParamByName("COD").SetAsInteger(codigo);
    q.ParamByName("EMP").SetAsInteger(codEmp_);
    q.Open();
    if (q.Eof()) return std::nullopt;
    Valores v;
    v["COD_CAI"] = q.FieldByName("COD_CAI").AsString();
    v[kSerieNFCe] = q.FieldByName(kSerieNFCe).IsNull() ? "" : q.FieldByName(kSerieNFCe).AsString();
    for (const auto& c : Colunas()) {
        auto& f = q.FieldByName(c.nome);
        // NULL and an empty text look the same to the caller. The date-time column is formatted by
        // hand to match the layout DataHoraSB produces.
        if (f.IsNull()) v[c.nome] = "";
        else if (std::string(c.nome) == kDataHoraSB)
            v[c.nome] = platform::sys::FormatDateTime("dd/mm/yyyy hh:nn:ss", f.AsDateTime());
        else v[c.nome] = f.AsString();
    }
    q.Close();
    tr.Commit();
    return v;
}

Resultado Caixas::PodeExcluir(int codigo) {
    if (!common::Acesso(kAcessoCaixa, "E")) return common::RegistroCadastro::Recusado();
    for (const auto& u : kUsos) {
        // A database that lacks the table or one of the two columns skips this check instead of
        // failing on it.
        if (!common::TabelaExiste(db_, u.tabela, {u.coluna, "COD_EMP"})) continue;
        const std::string sql = std::string("SELECT FIRST 1 1 FROM ") + u.tabela + " WHERE " + u.coluna +
                                " = :COD AND COD_EMP = :EMP";
        if (db::QueryExists(db_, sql, {{"COD", codigo}, {"EMP", codEmp_}})) return Falha(common::kEmUso);
    }
    return Ok();
}

// Runs the check itself, so a caller that skipped PodeExcluir is held to the same right and the
// same refusals.
Resultado Caixas::Excluir(int codigo) {
    Resultado r = PodeExcluir(codigo);
    if (!r.ok) return r;
    // The station's own indices go with it, in the same unit of work.
    return detail::Tenta(
        [&] {
            // The index rows go before the station they belong to. The payment-form table names
            // the station COD_CAIXA, the other two COD_CAI.
            detail::ExecutaJuntos(db_,
                                  {"DELETE FROM INDICE_ECF WHERE COD_CAI = :COD AND COD_EMP = :EMP",
                                   "DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = :COD AND COD_EMP = :EMP",
                                   "DELETE FROM CAIXA WHERE COD_CAI = :COD AND COD_EMP = :EMP"},
                                  {{"COD", codigo}, {"EMP", codEmp_}});
        },
        "Erro ao Excluir o Caixa");
}

// The inner join leaves out an index row whose group is no longer in GRUPO_ICMS.
std::vector<LinhaIndiceEcf> Caixas::IndicesEcf(int caixa) {
    return detail::Linhas<LinhaIndiceEcf>(
        db_,
        "SELECT I.COD_GRP, G.NOME_GRP, I.INDICE_ECF, I.INDICE_R03 FROM INDICE_ECF I"
        " JOIN GRUPO_ICMS G ON G.COD_GRP = I.COD_GRP"
        " WHERE I.COD_CAI = :CAI AND I.COD_EMP = :EMP ORDER BY I.COD_GRP",
        {{"CAI", caixa}, {"EMP", codEmp_}}, [](db::Query& q) {
            return LinhaIndiceEcf{q.FieldByName("COD_GRP").AsInteger(), q.FieldByName("NOME_GRP").AsString(),
                                  q.FieldByName("INDICE_ECF").AsString(), q.FieldByName("INDICE_R03").AsString()};
        });
}

std::vector<LinhaIndiceForma> Caixas::IndicesForma(int caixa) {
    return detail::Linhas<LinhaIndiceForma>(
        db_,
        "SELECT I.COD_FORMA, F.DESCRICAO, I.INDICE, I.DESCRICAO_ECF FROM INDICE_FORMA_PAGAMENTO I"
        " JOIN FORMAS_PAGAMENTO F ON F.CODIGO = I.COD_FORMA"
        " WHERE I.COD_CAIXA = :CAI AND I.COD_EMP = :EMP ORDER BY I.COD_FORMA",
        {{"CAI", caixa}, {"EMP", codEmp_}}, [](db::Query& q) {
            return LinhaIndiceForma{q.FieldByName("COD_FORMA").AsInteger(), q.FieldByName("DESCRICAO").AsString(),
                                    q.FieldByName("INDICE").AsString(), q.FieldByName("DESCRICAO_ECF").AsString()};
        });
}

std::optional<GrupoIcmsEcf> Caixas::Grupo(int codigo) {
    auto r = db::QueryRow(db_, "SELECT COD_GRP, NOME_GRP, ECF FROM GRUPO_ICMS WHERE COD_GRP = :CODGRP",
                          {{"CODGRP", codigo}});
    if (!r) return std::nullopt;
    // Only "S", blanks aside, marks a group as used on the fiscal printer; any other text counts
    // as not used.
    return GrupoIcmsEcf{(*r)["NOME_GRP"].AsString(), Trim((*r)["ECF"].AsString()) == "S"};
}

std::optional<std::string> Caixas::Forma(int codigo) {
    auto r = db::QueryRow(db_, "SELECT CODIGO, DESCRICAO FROM FORMAS_PAGAMENTO WHERE CODIGO = :COD", {{"COD", codigo}});
    if (!r) return std::nullopt;
    return (*r)["DESCRICAO"].AsString();
}

namespace {

Resultado Executa(db::Database& banco, const std::string& sql, const db::Binds& binds, const std::string& erro) {
    return detail::Tenta([&] { detail::ExecutaJuntos(banco, {sql}, binds); }, erro);
}

}  // namespace

// Empty texts are refused before the group is looked up. The form compares these two messages to
// choose the input that gets the focus, so their wording must match there. This is a plain insert:
// changing an index means deleting the row and entering it again.
Resultado Caixas::GravaIndiceEcf(int caixa, int grupo, const std::string& indice, const std::string& r03) {
    if (!common::Acesso(kAcessoCaixa, "A")) return common::RegistroCadastro::Recusado();
    if (Trim(indice).empty()) return Falha("Digite o Índice ECF");
    if (Trim(r03).empty()) return Falha("Digite o Índice R03");
    auto g = Grupo(grupo);
    if (!g) return Falha("Grupo não Cadastrado");
    if (!g->ecf) return Falha("Grupo não usado em ECF");
    return Executa(db_,
                   "INSERT INTO INDICE_ECF (COD_CAI, COD_EMP, COD_GRP, INDICE_ECF, INDICE_R03)"
                   " VALUES (:CAI, :EMP, :GRP, :INDICE, :R03)",
                   {{"CAI", caixa}, {"EMP", codEmp_}, {"GRP", grupo}, {"INDICE", Trim(indice)}, {"R03", Trim(r03)}},
                   "Erro ao gravar");
}

// Asks for right "A" and not "E", since removing an index counts as altering the station.
Resultado Caixas::ExcluiIndiceEcf(int caixa, int grupo) {
    if (!common::Acesso(kAcessoCaixa, "A")) return common::RegistroCadastro::Recusado();
    return Executa(db_, "DELETE FROM INDICE_ECF WHERE COD_CAI = :CAI AND COD_EMP = :EMP AND COD_GRP = :GRP",
                   {{"CAI", caixa}, {"EMP", codEmp_}, {"GRP", grupo}}, "Erro ao excluir");
}

// Follows the same order as GravaIndiceEcf: right, empty texts, then the registered payment form.
// The first two messages are again compared by the form.
Resultado Caixas::GravaIndiceForma(int caixa, int forma, const std::string& indice, const std::string& descricaoEcf) {
    if (!common::Acesso(kAcessoCaixa, "A")) return common::RegistroCadastro::Recusado();
    if (Trim(indice).empty()) return Falha("Digite o Índice da Forma no ECF");
    if (Trim(descricaoEcf).empty()) return Falha("Digite a Descrição no ECF");
    if (!Forma(forma)) return Falha("Forma de Pagamento não Cadastrada");
    return Executa(db_,
                   "INSERT INTO INDICE_FORMA_PAGAMENTO (COD_CAIXA, COD_EMP, COD_FORMA, INDICE, DESCRICAO_ECF)"
                   " VALUES (:CAI, :EMP, :FORMA, :INDICE, :DESCRICAO)",
                   {{"CAI", caixa}, {"EMP", codEmp_}, {"FORMA", forma}, {"INDICE", Trim(indice)},
                    {"DESCRICAO", Trim(descricaoEcf)}},
                   "Erro ao gravar");
}

Resultado Caixas::ExcluiIndiceForma(int caixa, int forma) {
    if (!common::Acesso(kAcessoCaixa, "A")) return common::RegistroCadastro::Recusado();
    return Executa(db_,
                   "DELETE FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = :CAI AND COD_EMP = :EMP AND COD_FORMA = :FORMA",
                   {{"CAI", caixa}, {"EMP", codEmp_}, {"FORMA", forma}}, "Erro ao excluir");
}

// The condition leaves :EMP open; CriaTFrmConsCaixa supplies the company through the lookup's
// filters.
common::DefinicaoConsulta ConsCaixa() {
    common::DefinicaoConsulta d{"FrmConsCaixa", "dovuzazodav.ini", "SELECT * FROM CAIXA", "DESC_CAI", "COD_CAI",
                                false, {"COD_EMP = :EMP"}, {0, 1}};
    return d;
}

}  // namespace backoffice::stations
