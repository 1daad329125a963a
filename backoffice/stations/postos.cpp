/*
 * Converts the text of the station editors into database values and stores concentrator, tanks,
 * nozzles and pumps per company. Each save checks the right first, then converts its fields, then
 * writes, so a refused right or a bad value throws before the write begins. Tanks and pumps share
 * one path that numbers a new row or updates an existing one, while nozzles carry a key typed by
 * the user. Reads return mostly text, with -1 for an option that is null, in the form the saves
 * accept back.
 */
#include "backoffice/stations/postos.h"
#include "backoffice/stations/comandos.h"

#include <common/data_helpers.h>
#include <common/register_forms.h>
#include <common/table_register.h>

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <stdexcept>

namespace backoffice::stations {

namespace db = platform::db;
using common::Conversao;
using platform::util::Trim;

namespace {

// Asks for right "I" for a new row and "A" for a change. The refusal is thrown with the text
// kSemPermissao, which the form compares to show its own message.
void Direito(bool novo) {
    if (!common::Acesso(kAcessoPostos, novo ? "I" : "A")) throw std::runtime_error(common::kSemPermissao);
}

db::Value Int(const std::string& t) { return common::Converte(Conversao::InteiroOuNulo, t); }
// Blank text is stored as null; only other text reaches the decimal conversion.
db::Value Dec(const std::string& t) {
    return Trim(t).empty() ? db::Value::Null() : common::Converte(Conversao::Decimal, t);
}
db::Value Txt(const std::string& t) { return common::Converte(Conversao::TextoOuNulo, t); }
// The -1 of a radio group with nothing chosen becomes null, the reverse of what LeConcentrador and
// Bombas do when reading.
db::Value Opcao(int i) { return i < 0 ? db::Value::Null() : db::Value(i); }
db::Value DataCurta(const std::string& t) {
    std::string digitos;
    for (char c : t)
        if (c >= '0' && c <= '9') digitos += c;
    // A mask with only its slashes has no digits and means no date, so it is told apart here from
    // a date typed in part, which must fail below.
    if (digitos.empty()) return db::Value::Null();
    const std::string d = Trim(t);
    platform::sys::TDateTime dt;
    // The text must be eight characters long, and the century is put in before parsing: "05/03/24"
    // becomes "05/03/" + "20" + "24", that is 05/03/2024. A shorter text such as "5/3/24" is
    // refused.
    if (d.size() != 8 || !platform::sys::TryStrToDate(d.substr(0, 6) + "20" + d.substr(6), dt))
        throw std::invalid_argument("'" + d + "' não é uma data válida");
    return db::Value::Date(dt);
}

void Executa(db::Database& banco, const std::string& sql, const db::Binds& binds) {
    detail::ExecutaJuntos(banco, {sql}, binds);
}

// The insert numbers the row as the company's highest + 1; a station that
// took the same number first makes it try again with the next.
int Numera(db::Database& banco, const std::string& tabela, const std::string& coluna, int codEmp,
           const std::string& insert, db::Binds binds) {
    // Each pass opens a new transaction and reads the maximum again. With 4 as the highest, it
    // tries 5; if another station commits 5 first, the duplicate key leads to another pass that
    // reads 5 and tries 6. An empty table starts at 1 through COALESCE.
    for (int tentativa = 1;; ++tentativa) {
        db::Transaction tr(banco);
        try {
            // The scope lives inside the try block, so a failed insert has left it before the
            // handler decides on another pass.
            db::TransactionScope escopo(tr);
            const int codigo = static_cast<int>(db::QueryInt(
                tr, "SELECT COALESCE(MAX(" + coluna + "), 0) + 1 FROM " + tabela + " WHERE COD_EMP = :EMP",
                {{"EMP", codEmp}}));
            db::Query q(banco, tr);
            // Works on a copy, so the COD of a failed pass is not still among the binds on the
            // next.
            auto b = binds;
            b.push_back({"COD", codigo});
            b.push_back({"EMP", codEmp});
            detail::Executa(q, insert, b);
            escopo.Commit();
            return codigo;
        } catch (const std::exception& e) {
            // Errors other than a duplicate key leave at once, and so does a duplicate on the
            // tenth pass. Falling out of the handler starts the next one.
            if (!common::ErroDeChaveDuplicada(e) || tentativa >= 10) throw;
        }
    }
}

// A new row under the company's next code (code 0), else the update of the row of the code.
int GravaNumerado(db::Database& banco, int codEmp, int codigo, const std::string& tabela, const std::string& coluna,
                  const std::string& insert, const std::string& update, db::Binds binds) {
    // The insert and the update name the same :EMP and :COD parameters, so callers pass only their
    // own columns and this function adds the key.
    if (codigo == 0) return Numera(banco, tabela, coluna, codEmp, insert, binds);
    binds.push_back({"EMP", codEmp});
    binds.push_back({"COD", codigo});
    Executa(banco, update, binds);
    return codigo;
}

}  // namespace

Postos::Postos(db::Database& banco, int codEmp) : db_(banco), codEmp_(codEmp) {}

std::optional<Concentrador> Postos::LeConcentrador() {
    auto r = db::QueryRow(db_, "SELECT * FROM POSTO_CONFIG WHERE COD_EMP = :EMP", {{"EMP", codEmp_}});
    if (!r) return std::nullopt;
    // Null is read as -1, since 0 is a real choice in both options.
    auto n = [&](const char* c) { return (*r)[c].IsNull() ? -1 : (*r)[c].AsInteger(); };
    return Concentrador{n("CONCENTRADOR"), n("TIPO_COMUNICAO"), (*r)["PORTA"].AsString(),
                        (*r)["IPCONCENTRADOR"].AsString(), (*r)["VELOCIDADE"].AsString()};
}

void Postos::GravaConcentrador(const Concentrador& c) {
    // The row is read only to decide between the new and the change right. The statement itself
    // inserts or updates by COD_EMP, so it does not depend on that answer.
    Direito(!LeConcentrador());
    Executa(db_,
            "UPDATE OR INSERT INTO POSTO_CONFIG (COD_EMP, CONCENTRADOR, TIPO_COMUNICAO, PORTA, IPCONCENTRADOR, VELOCIDADE)"
            " VALUES (:EMP, :CONC, :TIPO, :PORTA, :IP, :VEL) MATCHING (COD_EMP)",
            {{"EMP", codEmp_},
             {"CONC", Opcao(c.concentrador)},
             {"TIPO", Opcao(c.tipoComunicacao)},
             {"PORTA", Txt(c.porta)},
             {"IP", Txt(c.ip)},
             {"VEL", Int(c.velocidade)}});
}

std::vector<Tanque> Postos::Tanques() {
    // The left join keeps a tank in the list when its product is empty or not registered.
    return detail::Linhas<Tanque>(
        db_,
        "SELECT T.*, P.DESC_CUPOM FROM POSTO_TANQUES T LEFT JOIN PRODUTO P ON P.COD_PRO = T.COD_PRO"
        " WHERE T.COD_EMP = :EMP ORDER BY T.COD_TAQ",
        {{"EMP", codEmp_}}, [](db::Query& q) {
            return Tanque{q.FieldByName("COD_TAQ").AsInteger(), q.FieldByName("COD_PRO").AsString(),
                          q.FieldByName("DESC_CUPOM").AsString(), q.FieldByName("CAPACIDADE").AsString(),
                          q.FieldByName("SALDO_INICIAL").AsString()};
        });
}

// The field produto is not written: it is the coupon name that Tanques takes from PRODUTO.
int Postos::GravaTanque(const Tanque& t) {
    Direito(t.codigo == 0);
    return GravaNumerado(db_, codEmp_, t.codigo, "POSTO_TANQUES", "COD_TAQ",
                         "INSERT INTO POSTO_TANQUES (COD_EMP, COD_TAQ, COD_PRO, CAPACIDADE, SALDO_INICIAL)"
                         " VALUES (:EMP, :COD, :PRO, :CAP, :SALDO)",
                         "UPDATE POSTO_TANQUES SET COD_PRO = :PRO, CAPACIDADE = :CAP, SALDO_INICIAL = :SALDO"
                         " WHERE COD_EMP = :EMP AND COD_TAQ = :COD",
                         {{"PRO", Int(t.codPro)}, {"CAP", Dec(t.capacidade)}, {"SALDO", Dec(t.saldoInicial)}});
}

std::vector<Bico> Postos::Bicos() {
    return detail::Linhas<Bico>(
        db_, "SELECT * FROM POSTO_BICOS WHERE COD_EMP = :EMP ORDER BY CODIGO_BICO", {{"EMP", codEmp_}},
        [](db::Query& q) {
            return Bico{q.FieldByName("CODIGO_BICO").AsString(),   q.FieldByName("COD_TAQ").AsString(),
                        q.FieldByName("CODIGO_FISICO").AsString(), q.FieldByName("CASA_PRECO").AsString(),
                        q.FieldByName("CASA_VOLUME").AsString(),   q.FieldByName("CASA_ENCERRANTE").AsString()};
        });
}

// The key is typed, not numbered, so code 0 cannot mark a new nozzle and the absence of antigo
// does. Nozzle and tank use the strict integer conversion, the decimal places the one that allows
// null.
void Postos::GravaBico(const Bico& b, const std::optional<std::pair<int, int>>& antigo) {
    Direito(!antigo);
    // Nozzle and tank numbers are required.
    db::Binds v = {{"BICO", common::Converte(Conversao::Inteiro, b.codigo)},
                   {"TAQ", common::Converte(Conversao::Inteiro, b.tanque)},
                   {"FISICO", Txt(b.fisico)},
                   {"PRECO", Int(b.casaPreco)},
                   {"VOLUME", Int(b.casaVolume)},
                   {"ENC", Int(b.casaEncerrante)},
                   {"EMP", codEmp_}};
    if (!antigo) {
        Executa(db_,
                "INSERT INTO POSTO_BICOS (COD_EMP, CODIGO_BICO, COD_TAQ, CODIGO_FISICO, CASA_PRECO, CASA_VOLUME,"
                " CASA_ENCERRANTE) VALUES (:EMP, :BICO, :TAQ, :FISICO, :PRECO, :VOLUME, :ENC)",
                v);
        return;
    }
    // The update finds the row by its old key, because both parts may change. Moving nozzle 3 from
    // tank 1 to tank 2 gives OLDTAQ 1 and OLDBICO 3 with the new TAQ 2.
    v.push_back({"OLDTAQ", antigo->first});
    v.push_back({"OLDBICO", antigo->second});
    Executa(db_,
            "UPDATE POSTO_BICOS SET CODIGO_BICO = :BICO, COD_TAQ = :TAQ, CODIGO_FISICO = :FISICO, CASA_PRECO = :PRECO,"
            " CASA_VOLUME = :VOLUME, CASA_ENCERRANTE = :ENC"
            " WHERE COD_EMP = :EMP AND COD_TAQ = :OLDTAQ AND CODIGO_BICO = :OLDBICO",
            v);
}

std::vector<Bomba> Postos::Bombas() {
    return detail::Linhas<Bomba>(
        db_, "SELECT * FROM POSTO_BOMBAS WHERE COD_EMP = :EMP ORDER BY COD_BOMBA", {{"EMP", codEmp_}},
        [](db::Query& q) {
            auto& d = q.FieldByName("DT_APLICACAO");
            return Bomba{q.FieldByName("COD_BOMBA").AsInteger(),
                         q.FieldByName("SERIE").AsString(),
                         q.FieldByName("FABRICANTE").AsString(),
                         q.FieldByName("MODELO").AsString(),
                         q.FieldByName("TIPO_MEDICAO").IsNull() ? -1 : q.FieldByName("TIPO_MEDICAO").AsInteger(),
                         q.FieldByName("NUM_LACRE").AsString(),
                         d.IsNull() ? std::string() : platform::sys::FormatDateTime("dd/mm/yy", d.AsDateTime())};
        });
}

int Postos::GravaBomba(const Bomba& b) {
    Direito(b.codigo == 0);
    // The binds are built before GravaNumerado is entered, so an invalid date throws while no
    // transaction is open.
    return GravaNumerado(
        db_, codEmp_, b.codigo, "POSTO_BOMBAS", "COD_BOMBA",
        "INSERT INTO POSTO_BOMBAS (COD_EMP, COD_BOMBA, SERIE, FABRICANTE, MODELO, TIPO_MEDICAO, NUM_LACRE,"
        " DT_APLICACAO) VALUES (:EMP, :COD, :SERIE, :FAB, :MODELO, :TIPO, :LACRE, :DATA)",
        "UPDATE POSTO_BOMBAS SET SERIE = :SERIE, FABRICANTE = :FAB, MODELO = :MODELO, TIPO_MEDICAO = :TIPO,"
        " NUM_LACRE = :LACRE, DT_APLICACAO = :DATA WHERE COD_EMP = :EMP AND COD_BOMBA = :COD",
        {{"SERIE", Txt(b.serie)},
         {"FAB", Txt(b.fabricante)},
         {"MODELO", Txt(b.modelo)},
         {"TIPO", Opcao(b.tipoMedicao)},
         {"LACRE", Txt(b.lacre)},
         {"DATA", DataCurta(b.aplicacao)}});
}

// No value means no such product, which is different from a product whose coupon name is empty.
std::optional<std::string> Postos::Produto(int codPro) {
    auto r = db::QueryRow(db_, "SELECT DESC_CUPOM FROM PRODUTO WHERE COD_PRO = :COD", {{"COD", codPro}});
    if (!r) return std::nullopt;
    return (*r)["DESC_CUPOM"].AsString();
}

}  // namespace backoffice::stations
