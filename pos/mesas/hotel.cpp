/*
 * Serves the hotel side of the table accounts: it lists and cancels reservations, finds free
 * rooms, keeps guests, day counts, discount and settings, and gathers the figures of a stay's
 * closing report. A room is a row of MESAS_ADICIONAIS and a stay is a CONTA_CLIENTE account on it,
 * so the report borrows the items and advances from TServicoMesas. A reservation has STATUS 0
 * while booked, 1 once checked in and 2 when cancelled. Reads go straight through db_, while the
 * writing methods open a transaction and commit at the end, so a throw on the way abandons the
 * change.
 */
#include "pos/mesas/hotel.h"
#include "pos/mesas/sql.h"

#include <platform/db/database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>

namespace pos::mesas {

using namespace sql;

namespace {

// Shared by both reservation lists, which append their own WHERE and ORDER BY; the trailing space
// keeps the joined text valid SQL. A column added here has to be read in LeReserva too. The LEFT
// JOIN keeps reservations that have no product of their own.
constexpr const char* kColunasReserva =
    "SELECT R.COD_RESERVA, R.COD, R.DESCRICAO, R.NOME_RESERVA, R.DT_RESERVA, R.NUMERO_ADULTOS, R.NUMERO_CRIANCAS, "
    "R.NUMERO_BEBES, R.DT_ENTRADA, R.DT_SAIDA, R.STATUS, R.ADIANTAMENTO, R.COD_PROD, R.VALOR_QUARTO, P.NOME_PRO "
    "FROM HOTEL_RESERVAS R LEFT JOIN PRODUTO P ON P.COD_PRO = R.COD_PROD ";

// Fills a line by column name from kColunasReserva. The field hospede stays empty here, because
// only ReservasDoQuarto works it out.
TServicoHotel::LinhaReserva LeReserva(const Query& q) {
    TServicoHotel::LinhaReserva l;
    l.cod = In(q, "COD_RESERVA");
    l.quarto = In(q, "COD");
    l.descricao = Tx(q, "DESCRICAO");
    l.nome = Tx(q, "NOME_RESERVA");
    l.nomeProduto = Tx(q, "NOME_PRO");
    l.dtReserva = Dt(q, "DT_RESERVA");
    l.adultos = In(q, "NUMERO_ADULTOS");
    l.criancas = In(q, "NUMERO_CRIANCAS");
    l.bebes = In(q, "NUMERO_BEBES");
    l.entrada = Dt(q, "DT_ENTRADA");
    l.saida = Dt(q, "DT_SAIDA");
    l.status = In(q, "STATUS");
    l.adiantamento = Cu(q, "ADIANTAMENTO");
    l.codProd = In(q, "COD_PROD");
    l.valorQuarto = Cu(q, "VALOR_QUARTO");
    return l;
}

// LIKE with the typed text as a prefix only: its own wildcards match themselves.
std::string Prefixo(const std::string& s) {
    // Upper-cases the text because the queries compare it with UPPER(NOME_RESERVA). The typed
    // "ana_b" becomes "ANA\_B%", where the underscore stands for itself and only the last % is a
    // wildcard. This needs the ESCAPE clause in the query that uses it. An empty text gives "%",
    // which accepts any name that is not null.
    std::string r;
    for (char c : util::UpperCase(util::Trim(s))) {
        if (c == '%' || c == '_' || c == '\\') r += '\\';
        r += c;
    }
    return r + "%";
}

}  // namespace

// An empty nome lists the reservations whatever their name. With somenteReservados the checked-in
// (1) and cancelled (2) ones are left out; otherwise STATUS sorts the booked ones first within a
// room.
std::vector<TServicoHotel::LinhaReserva> TServicoHotel::Reservas(const std::string& nome, bool somenteReservados) {
    std::vector<LinhaReserva> r;
    Linhas(db_,
           std::string(kColunasReserva) + "WHERE R.COD_EMP = :EMP AND UPPER(R.NOME_RESERVA) LIKE :NOME ESCAPE '\\' " +
               (somenteReservados ? "AND R.STATUS = 0 " : "") + "ORDER BY R.DESCRICAO, R.STATUS, R.DT_ENTRADA",
           {{"EMP", ctx_.CodEmp}, {"NOME", Prefixo(nome)}}, [&](Query& q) { r.push_back(LeReserva(q)); });
    return r;
}

std::vector<TServicoHotel::LinhaReserva> TServicoHotel::ReservasDoQuarto(const std::string& quarto, TDateTime saida,
                                                                           const std::string& nome) {
    std::string desc = util::Trim(quarto);
    // DESCRICAO is compared as text, so the typed number must have the stored width: "12" becomes
    // "000012". A text of six characters or more is used as it is.
    if (desc.size() < 6) desc = std::string(6 - desc.size(), '0') + desc;
    std::vector<LinhaReserva> r;
    Linhas(db_,
           std::string(kColunasReserva) +
               "WHERE R.COD_EMP = :EMP AND R.STATUS = 0 AND R.DESCRICAO = :QUARTO AND UPPER(R.NOME_RESERVA) LIKE :NOME ESCAPE '\\' "
               "AND ((CURRENT_DATE BETWEEN CAST(R.DT_ENTRADA AS DATE) AND CAST(R.DT_SAIDA AS DATE)) "
               "OR (CAST(:SAIDA AS DATE) BETWEEN CAST(R.DT_ENTRADA AS DATE) AND CAST(R.DT_SAIDA AS DATE))) "
               "ORDER BY R.DT_ENTRADA",
           {{"EMP", ctx_.CodEmp}, {"QUARTO", desc}, {"NOME", Prefixo(nome)}, {"SAIDA", Value::Date(std::floor(saida))}},
           [&](Query& q) { r.push_back(LeReserva(q)); });
    // Names the guest in three steps: the reservation's name, then the customer of the newest open
    // account on the room, then a label built from the room's description. This runs after the
    // first query has ended, with one extra query for a reservation without a name.
    for (LinhaReserva& l : r) {
        l.hospede = util::Trim(l.nome);
        if (l.hospede.empty())
            Linhas(db_,
                   "SELECT FIRST 1 CL.NOME_CLI FROM CONTA_CLIENTE C JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI "
                   "WHERE C.COD_EMP = :EMP AND C.CONTA = :QUARTO AND C.STATUS = 0 ORDER BY C.CODIGO DESC",
                   {{"EMP", ctx_.CodEmp}, {"QUARTO", l.quarto}}, [&](Query& q) { l.hospede = util::Trim(Tx(q, "NOME_CLI")); });
        if (l.hospede.empty()) l.hospede = "QUARTO " + util::Trim(l.descricao);
    }
    return r;
}

// STATUS = 0 in the UPDATE is the check and the change in one statement, so a reservation that was
// checked in or cancelled meanwhile is left alone and the call returns false. A second cancel of
// the same reservation also returns false.
bool TServicoHotel::CancelaReserva(int codReserva) {
    Transaction tr(db_);
    TransactionScope s(tr);
    const auto n = Executa(tr, "UPDATE HOTEL_RESERVAS SET STATUS = 2 WHERE COD_RESERVA = :R AND COD_EMP = :EMP AND STATUS = 0",
                           {{"R", codReserva}, {"EMP", ctx_.CodEmp}});
    s.Commit();
    return n > 0;
}

// A booking blocks the room when its period crosses the asked one; touching ends do not count, so
// a booking that leaves at 12:00 lets another enter at 12:00. An open stay is compared by day: one
// expected to leave on the 10th does not block an entry on the 10th, one expected on the 11th
// does.
std::vector<TServicoHotel::QuartoLivre> TServicoHotel::QuartosDisponiveis(TDateTime entrada, TDateTime saida) {
    std::vector<QuartoLivre> r;
    // The same overlap the booking checks again, so what is offered can be booked.
    Linhas(db_,
           "SELECT M.COD, M.DESCRICAO, P.NOME_PRO, P.VALOR_PRO FROM MESAS_ADICIONAIS M "
           "LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO "
           "WHERE M.COD_EMP = :EMP AND COALESCE(M.DELIVERY, 'N') <> 'S' "
           "AND NOT EXISTS (SELECT 1 FROM HOTEL_RESERVAS R WHERE R.COD_EMP = M.COD_EMP AND R.COD = M.COD AND R.STATUS = 0 "
           "AND R.DT_ENTRADA < :ATE AND :DE < R.DT_SAIDA) "
           "AND NOT EXISTS (SELECT 1 FROM CONTA_CLIENTE C WHERE C.COD_EMP = M.COD_EMP AND C.CONTA = M.COD AND C.STATUS = 0 "
           "AND C.DT_PREV_SAIDA > CAST(:DE AS DATE)) "
           "ORDER BY M.DESCRICAO",
           {{"EMP", ctx_.CodEmp}, {"DE", Value::DateTime(entrada)}, {"ATE", Value::DateTime(saida)}}, [&](Query& q) {
               // The values go in by position, so their order must stay that of the members of
               // QuartoLivre.
               r.push_back({In(q, "COD"), Tx(q, "DESCRICAO"), Tx(q, "NOME_PRO"), Cu(q, "VALOR_PRO")});
           });
    return r;
}

// Pads the number as ReservasDoQuarto does, because the lookup is by description. 0 covers both a
// room without a product and a number that matches no room.
int TServicoHotel::ProdutoDiaria(const std::string& quarto) {
    std::string desc = util::Trim(quarto);
    if (desc.size() < 6) desc = std::string(6 - desc.size(), '0') + desc;
    return static_cast<int>(db::QueryInt(db_, "SELECT COALESCE(COD_PRO, 0) FROM MESAS_ADICIONAIS WHERE DESCRICAO = :Q AND COD_EMP = :EMP",
                                         {{"Q", desc}, {"EMP", ctx_.CodEmp}}, 0));
}

std::vector<std::pair<int, std::string>> TServicoHotel::ProdutosQuarto() {
    std::vector<std::pair<int, std::string>> r;
    Linhas(db_, "SELECT COD_PRO, NOME_PRO FROM PRODUTO WHERE TIPO_PRODUCAO = 'Q' ORDER BY NOME_PRO", {},
           [&](Query& q) { r.emplace_back(In(q, "COD_PRO"), Tx(q, "NOME_PRO")); });
    return r;
}

std::vector<std::pair<int, std::string>> TServicoHotel::Frigobares() {
    std::vector<std::pair<int, std::string>> r;
    Linhas(db_, "SELECT IDFRIGOBAR, DESCRICAO FROM FRIGOBAR WHERE COD_EMP = :EMP ORDER BY DESCRICAO", {{"EMP", ctx_.CodEmp}},
           [&](Query& q) { r.emplace_back(In(q, "IDFRIGOBAR"), Tx(q, "DESCRICAO")); });
    return r;
}

// achou tells a missing account, which raises an error, from a stay whose guest counts are simply
// empty. The HOTAL_ spelling is that of the columns as GravaHospedes, Estadias and the check-in
// use them; all of these must agree.
TServicoHotel::Hospedes TServicoHotel::LeHospedes(int conta) {
    Hospedes h;
    bool achou = false;
    Linhas(db_,
           "SELECT HOTEL_ADULTOS, HOTAL_CRIANCAS, HOTAL_BEBES, HOTEL_ACOMPANHANTES FROM CONTA_CLIENTE WHERE CODIGO = :C AND "
           "COD_EMP = :EMP",
           {{"C", conta}, {"EMP", ctx_.CodEmp}}, [&](Query& q) {
               achou = true;
               h.adultos = In(q, "HOTEL_ADULTOS");
               h.criancas = In(q, "HOTAL_CRIANCAS");
               h.bebes = In(q, "HOTAL_BEBES");
               h.acompanhantes = q.FieldByName("HOTEL_ACOMPANHANTES").AsString();
           });
    if (!achou) throw ErroMesas("Conta inexistente!");
    return h;
}

void TServicoHotel::GravaHospedes(int conta, const Hospedes& h) {
    // Negative counts are refused before a transaction is opened. Zero is accepted for all three.
    if (h.adultos < 0 || h.criancas < 0 || h.bebes < 0) throw ErroMesas("Número de hóspedes inválido");
    Transaction tr(db_);
    TransactionScope s(tr);
    // No row touched means the code does not exist in this company; the throw comes before Commit.
    if (Executa(tr,
                "UPDATE CONTA_CLIENTE SET HOTEL_ADULTOS = :AD, HOTAL_CRIANCAS = :CR, HOTAL_BEBES = :BB, HOTEL_ACOMPANHANTES = :AC "
                "WHERE CODIGO = :C AND COD_EMP = :EMP",
                {{"AD", h.adultos}, {"CR", h.criancas}, {"BB", h.bebes}, {"AC", h.acompanhantes}, {"C", conta}, {"EMP", ctx_.CodEmp}}) ==
        0)
        throw ErroMesas("Conta inexistente!");
    s.Commit();
}

// Takes accounts with STATUS 1 only. A paid stay is first put in STATUS 4 by
// TServicoMesas::FechaContaPaga, so it shows up here once its account has gone on to 1. The period
// is tested against the opening date in whole days, both ends included.
std::vector<TServicoHotel::Estadia> TServicoHotel::Estadias(int codCli, TDateTime de, TDateTime ate) {
    std::vector<Estadia> r;
    Linhas(db_,
           "SELECT C.CODIGO, M.DESCRICAO, C.DATA_ABERTURA, C.HORA_ABERTURA, C.DATA_FECHAMENTO, C.HORA_FECHAMENTO, C.TOTAL, "
           "C.DIARIAS_CALC, C.HOTEL_ADULTOS, C.HOTAL_CRIANCAS, C.HOTAL_BEBES FROM CONTA_CLIENTE C "
           "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
           "WHERE C.COD_EMP = :EMP AND C.COD_CLI = :CLI AND C.STATUS = 1 AND C.DATA_ABERTURA BETWEEN :DE AND :ATE "
           "ORDER BY C.CODIGO DESC",
           {{"EMP", ctx_.CodEmp}, {"CLI", codCli}, {"DE", Value::Date(std::floor(de))}, {"ATE", Value::Date(std::floor(ate))}},
           [&](Query& q) {
               Estadia e;
               e.codigo = In(q, "CODIGO");
               e.quarto = Tx(q, "DESCRICAO");
               e.entrada = Dt(q, "DATA_ABERTURA");
               e.horaEntrada = Dt(q, "HORA_ABERTURA");
               e.saida = Dt(q, "DATA_FECHAMENTO");
               e.horaSaida = Dt(q, "HORA_FECHAMENTO");
               e.total = Cu(q, "TOTAL");
               e.diarias = In(q, "DIARIAS_CALC");
               e.adultos = In(q, "HOTEL_ADULTOS");
               e.criancas = In(q, "HOTAL_CRIANCAS");
               e.bebes = In(q, "HOTAL_BEBES");
               r.push_back(std::move(e));
           });
    return r;
}

TServicoHotel::Config TServicoHotel::LeConfig() {
    Config c;
    // Empty hours are the ones the closing counts with (14:00 and 12:00): the window shows what applies.
    c.horaEntra = sys::EncodeTime(14, 0, 0);
    c.horaSai = sys::EncodeTime(12, 0, 0);
    Linhas(db_, "SELECT REST_HORA_ENTRA, REST_HORA_SAI FROM PARAMETROS WHERE COD_EMP = :EMP", {{"EMP", ctx_.CodEmp}},
           [&](Query& q) {
               // A null hour, or a company without a PARAMETROS row, keeps the defaults set above.
               if (!q.FieldByName("REST_HORA_ENTRA").IsNull()) c.horaEntra = Dt(q, "REST_HORA_ENTRA");
               if (!q.FieldByName("REST_HORA_SAI").IsNull()) c.horaSai = Dt(q, "REST_HORA_SAI");
           });
    Linhas(db_,
           "SELECT COD, DESCRICAO, COD_PRO, IDFRIGOBAR FROM MESAS_ADICIONAIS WHERE COD_EMP = :EMP AND COALESCE(DELIVERY, 'N') <> 'S' "
           "ORDER BY DESCRICAO",
           {{"EMP", ctx_.CodEmp}},
           [&](Query& q) { c.quartos.push_back({In(q, "COD"), In(q, "COD_PRO"), In(q, "IDFRIGOBAR"), Tx(q, "DESCRICAO")}); });
    return c;
}

// antes is the Config the window was loaded with, normally from LeConfig, and serves only to find
// which rooms changed. The hours are written on each call, and one Commit covers them and the
// rooms.
void TServicoHotel::GravaConfig(const Config& antes, const Config& nova) {
    // A code of 0 or less means nothing chosen and is stored as null, the form that
    // COALESCE(COD_PRO, 0) in the product lookups turns back into 0.
    auto opcional = [](int v) { return v > 0 ? Value(v) : Value::Null(); };
    Transaction tr(db_);
    TransactionScope s(tr);
    // Keeps just the time of day: a TDateTime of 45000.5 is noon on some day, and taking off its
    // floor leaves 0.5, which is 12:00.
    Executa(tr, "UPDATE PARAMETROS SET REST_HORA_ENTRA = :E, REST_HORA_SAI = :S WHERE COD_EMP = :EMP",
            {{"E", Value::Time(nova.horaEntra - std::floor(nova.horaEntra))},
             {"S", Value::Time(nova.horaSai - std::floor(nova.horaSai))},
             {"EMP", ctx_.CodEmp}});
    for (const auto& q : nova.quartos) {
        // Starts as true so that a room absent from antes is written. An unchanged room is skipped
        // because the UPDATE also stamps DATA_HORA_ABASTECIMENTO, which would otherwise move on
        // each save of the window.
        bool mudou = true;
        for (const auto& a : antes.quartos)
            if (a.cod == q.cod) mudou = a.codPro != q.codPro || a.idFrigobar != q.idFrigobar;
        if (!mudou) continue;
        Executa(tr,
                "UPDATE MESAS_ADICIONAIS SET COD_PRO = :PRO, IDFRIGOBAR = :FRIGO, DATA_HORA_ABASTECIMENTO = CURRENT_TIMESTAMP "
                "WHERE COD = :COD AND COD_EMP = :EMP",
                {{"PRO", opcional(q.codPro)}, {"FRIGO", opcional(q.idFrigobar)}, {"COD", q.cod}, {"EMP", ctx_.CodEmp}});
    }
    s.Commit();
}

// Stores both numbers as given. DadosRelatorioFechamento later charges dias less cortesia, so 4
// and 1 mean three paid days.
void TServicoHotel::GravaDiarias(int conta, int dias, int cortesia) {
    Transaction tr(db_);
    TransactionScope s(tr);
    if (Executa(tr, "UPDATE CONTA_CLIENTE SET DIARIAS_CORTESIA = :CORT, DIARIAS_CALC = :DIAS WHERE CODIGO = :C AND COD_EMP = :EMP",
                {{"CORT", cortesia}, {"DIAS", dias}, {"C", conta}, {"EMP", ctx_.CodEmp}}) == 0)
        throw ErroMesas("Conta do quarto inexistente!");
    s.Commit();
}

// Writes the discount on the account and recalculates no total; the report subtracts it when it is
// built.
void TServicoHotel::GravaDesconto(int conta, Currency desconto) {
    Transaction tr(db_);
    TransactionScope s(tr);
    if (Executa(tr, "UPDATE CONTA_CLIENTE SET DESCONTO = :DESCONTO WHERE CODIGO = :C AND COD_EMP = :EMP",
                {{"DESCONTO", desconto}, {"C", conta}, {"EMP", ctx_.CodEmp}}) == 0)
        throw ErroMesas("Conta do quarto inexistente!");
    s.Commit();
}

// Works in three passes: one row with the account, room, company and hours, then the guest's name
// if the customer is missing, then items and advances. The amounts are summed at the end from the
// day counts stored on the account, not from a fresh count of days.
TServicoHotel::RelatorioFechamento TServicoHotel::DadosRelatorioFechamento(int conta) {
    RelatorioFechamento r;
    bool achou = false;
    // The defaults hold when the company has left its hours null. They feed both the printed
    // timetable and CalculaDiarias.
    TDateTime horaEntra = sys::EncodeTime(14, 0, 0), horaSai = sys::EncodeTime(12, 0, 0);
    Linhas(db_,
           "SELECT C.CODIGO, C.DATA_ABERTURA, C.HORA_ABERTURA, C.DATA_FECHAMENTO, C.HORA_FECHAMENTO, C.VALOR_DIARIA, "
           "C.DESCONTO, C.DIARIAS_CORTESIA, C.DIARIAS_CALC, M.DESCRICAO, M.COD_PRO, P.NOME_PRO, P.VALOR_PRO, PA.REST_HORA_ENTRA, "
           "PA.REST_HORA_SAI, CL.NOME_CLI, CL.CNPJ_CLI, E.FANTASIA_EMP, E.RAZAO_EMP, E.END_EMP, E.NUMERO_EMP, E.BAI_EMP, E.CID_EMP, "
           "E.EST_EMP, E.CEP_EMP, E.CNPJ_EMP FROM CONTA_CLIENTE C "
           "JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP "
           "LEFT JOIN PRODUTO P ON P.COD_PRO = M.COD_PRO LEFT JOIN PARAMETROS PA ON PA.COD_EMP = C.COD_EMP "
           "LEFT JOIN CLIENTE CL ON CL.COD_CLI = C.COD_CLI LEFT JOIN EMPRESA E ON E.COD_EMP = C.COD_EMP "
           "WHERE C.CODIGO = :C AND C.COD_EMP = :EMP",
           {{"C", conta}, {"EMP", ctx_.CodEmp}}, [&](Query& q) {
               achou = true;
               r.conta = conta;
               r.fantasia = Tx(q, "FANTASIA_EMP");
               r.razao = Tx(q, "RAZAO_EMP");
               r.endereco = Tx(q, "END_EMP");
               if (!Tx(q, "NUMERO_EMP").empty()) r.endereco += ", " + Tx(q, "NUMERO_EMP");
               r.bairro = Tx(q, "BAI_EMP");
               r.cidade = Tx(q, "CID_EMP");
               r.estado = Tx(q, "EST_EMP");
               r.cep = Tx(q, "CEP_EMP");
               r.cnpj = Tx(q, "CNPJ_EMP");
               r.quarto = Tx(q, "DESCRICAO");
               r.codPro = In(q, "COD_PRO");
               r.nomePro = Tx(q, "NOME_PRO");
               // The rate agreed at check-in, else the room product's price.
               r.valorDiaria = Cu(q, "VALOR_DIARIA") > Currency() ? Cu(q, "VALOR_DIARIA") : Cu(q, "VALOR_PRO");
               r.desconto = Cu(q, "DESCONTO");
               r.cortesia = In(q, "DIARIAS_CORTESIA");
               r.dias = In(q, "DIARIAS_CALC");
               r.nomeCli = Tx(q, "NOME_CLI");
               r.cnpjCli = Tx(q, "CNPJ_CLI");
               if (!q.FieldByName("REST_HORA_ENTRA").IsNull()) horaEntra = Dt(q, "REST_HORA_ENTRA");
               if (!q.FieldByName("REST_HORA_SAI").IsNull()) horaSai = Dt(q, "REST_HORA_SAI");
               // Date and hour are two columns. The floor of one and the fraction of the other
               // make one moment: 45000 and 0.75 give 45000.75, which is 18:00 of that day.
               auto momento = [&](const char* data, const char* hora) {
                   const TDateTime h = Dt(q, hora);
                   return std::floor(Dt(q, data)) + (h - std::floor(h));
               };
               r.entrada = momento("DATA_ABERTURA", "HORA_ABERTURA");
               r.saida = q.FieldByName("DATA_FECHAMENTO").IsNull() ? sys::Now() : momento("DATA_FECHAMENTO", "HORA_FECHAMENTO");
           });
    if (!achou) throw ErroMesas("Conta do quarto inexistente!");
    // A stay without a customer is the guest of the reservation its check-in took up: one
    // of the room whose days hold the opening date or the expected exit, as the check-in chose.
    if (r.nomeCli.empty())
        Linhas(db_,
               "SELECT FIRST 1 R.NOME_RESERVA FROM HOTEL_RESERVAS R JOIN CONTA_CLIENTE C ON C.CODIGO = :C "
               "WHERE R.COD_EMP = C.COD_EMP AND R.COD = C.CONTA AND R.STATUS = 1 "
               "AND (C.DATA_ABERTURA BETWEEN CAST(R.DT_ENTRADA AS DATE) AND CAST(R.DT_SAIDA AS DATE) "
               "OR CAST(C.DT_PREV_SAIDA AS DATE) BETWEEN CAST(R.DT_ENTRADA AS DATE) AND CAST(R.DT_SAIDA AS DATE)) "
               "ORDER BY R.COD_RESERVA DESC",
               {{"C", conta}}, [&](Query& q) { r.nomeCli = Tx(q, "NOME_RESERVA"); });
    auto hhmm = [](TDateTime t) { return sys::FormatDateTime("hh:nn", t); };
    r.horario = "Dás " + hhmm(horaEntra) + " até " + hhmm(horaSai);
    // From this count the report takes only the two texts on an early entry and a late exit. The
    // charged days remain r.dias, as stored on the account.
    const Diarias d = CalculaDiarias(r.entrada, r.saida, horaEntra, horaSai);
    r.entradaAntes = d.entradaAntes;
    r.saidaDepois = d.saidaDepois;
    // The consumption and the advances as the table screen counts them.
    TServicoMesas mesas(db_, ctx_);
    for (const auto& it : mesas.Itens(conta)) {
        // The room's own product is the daily rate, which totalDiarias already counts; listing it
        // here would charge it twice. Without a room product (codPro 0) just the cancelled items
        // are dropped.
        if (it.cancelado || (r.codPro > 0 && it.codPro == r.codPro)) continue;
        RelatorioFechamento::Item i;
        i.ordem = it.ordem;
        i.descricao = it.descCupom;
        i.quant = it.quant;
        i.valor = it.valor;
        i.total = it.Total();
        r.totalConsumo += i.total;
        r.itens.push_back(std::move(i));
    }
    r.adiantamentos = mesas.TotalAdiantamentos(conta);
    // With 4 days, 1 of courtesy and a rate of 150.00 this gives 450.00. Consumption of 80.00 and
    // a discount of 50.00 make a subtotal of 480.00, and advances of 100.00 leave 380.00 to pay. A
    // result below zero is kept, so advances above the subtotal show as a negative amount.
    r.totalDiarias = r.valorDiaria * static_cast<std::int64_t>(r.dias - r.cortesia);
    r.subTotal = r.totalDiarias + r.totalConsumo - r.desconto;
    r.totalPagar = r.subTotal - r.adiantamentos;
    return r;
}

}  // namespace pos::mesas
