/*
 * Lists delivery orders, works out their elapsed times and builds the address ticket. Pedidos
 * assembles its SQL and its binds side by side, and Entrega fetches the one order whose data
 * LinhasEnderecoEntrega then lays out as text. Momento joins the separate date and time columns
 * into one TDateTime for both queries, with 0 meaning "no date", and Tempo relies on that 0.
 */
#include "pos/mesas/delivery.h"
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

// The whole part of a TDateTime is the day and the fraction the time, so only the fraction of
// `hora` is added: day 45000 with 0.75 gives 45000.75, 18:00 that day. A null time counts as
// midnight, a null date gives 0 whatever the time holds.
TDateTime Momento(const db::Query& q, const char* data, const char* hora) {
    if (q.FieldByName(data).IsNull()) return 0;
    const TDateTime h = q.FieldByName(hora).IsNull() ? 0 : q.FieldByName(hora).AsDateTime();
    return std::floor(q.FieldByName(data).AsDateTime()) + (h - std::floor(h));
}
// Reads leading digits, so "12A" gives 12; text that doesn't start with a number, or overflows
// int, gives 0.
int Numero(const std::string& s) {
    try {
        return std::stoi(s);
    } catch (const std::exception&) {
        return 0;
    }
}

// The first `n` characters (not bytes) and what follows them.
std::pair<std::string, std::string> Corta(const std::string& s, std::size_t n) {
    // Counts lead bytes only, so neither half starts inside a character; a text of n characters or
    // fewer comes back whole with an empty second half.
    std::size_t i = 0, k = 0;
    for (; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && k++ == n) break;
    return {s.substr(0, i), s.substr(i)};
}

}  // namespace

std::vector<TServicoDelivery::LinhaPedido> TServicoDelivery::Pedidos(int estado, TDateTime de, TDateTime ate, const std::string& busca) {
    std::string sql =
        "SELECT C.CODIGO, C.CONTA, C.DATA_ABERTURA, C.HORA_ABERTURA, C.DATA_FECHAMENTO, C.HORA_FECHAMENTO, C.STATUS, C.TOTAL, "
        "C.DATA_ENTREGA, C.HORA_ENTREGA, M.DESCRICAO, CLI.NOME_CLI, CLI.TELRES_CLI FROM CONTA_CLIENTE C "
        "LEFT JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP LEFT JOIN CLIENTE CLI ON CLI.COD_CLI = C.COD_CLI "
        "WHERE C.DELIVERY = 'S' AND C.COD_EMP = :EMP";
    // Every state but 0 adds :DATAINI and :DATAFIN, and the binds below depend on that; a new
    // state must keep both in step. Other values, 4 included, throw before any query runs.
    switch (estado) {
    case 0: sql += " AND C.STATUS = 0"; break;
    case 1: sql += " AND C.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN AND C.STATUS = 1 "; break;
    case 2: sql += " AND C.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN AND C.STATUS = 2 "; break;
    case 3: sql += " AND C.DATA_ABERTURA BETWEEN :DATAINI AND :DATAFIN "; break;
    case 5: sql += " AND C.DATA_ENTREGA BETWEEN :DATAINI AND :DATAFIN AND C.STATUS = 5 "; break;
    default: throw ErroMesas("Situação de consulta inválida");
    }
    db::Binds b{{"EMP", ctx_.CodEmp}};
    // The bounds lose their time of day and BETWEEN includes both ends, so 45000.8 to 45002.3 is
    // bound as days 45000 to 45002.
    if (estado != 0) {
        b.push_back({"DATAINI", db::Value::Date(std::floor(de))});
        b.push_back({"DATAFIN", db::Value::Date(std::floor(ate))});
    }
    const std::string t = util::Trim(busca);
    // The LEFT JOINs keep orders without a customer, but their name and phone are null and never
    // match LIKE, so any search text drops them.
    if (!t.empty()) {
        sql += " AND ( CLI.NOME_CLI LIKE :FILTRO OR CLI.TELRES_CLI LIKE :FILTRO )";
        b.push_back({"FILTRO", t + "%"});
    }
    sql += " ORDER BY C.CONTA, C.CODIGO";
    std::vector<LinhaPedido> r;
    Linhas(db_, sql, b, [&](db::Query& q) {
        LinhaPedido l;
        l.codigo = In(q, "CODIGO");
        l.conta = In(q, "CONTA");
        l.numeroDelivery = Numero(Tx(q, "DESCRICAO"));
        l.status = In(q, "STATUS");
        l.cliente = Tx(q, "NOME_CLI");
        l.telefone = Tx(q, "TELRES_CLI");
        l.abertura = Momento(q, "DATA_ABERTURA", "HORA_ABERTURA");
        l.fechamento = Momento(q, "DATA_FECHAMENTO", "HORA_FECHAMENTO");
        l.entrega = Momento(q, "DATA_ENTREGA", "HORA_ENTREGA");
        l.total = q.FieldByName("TOTAL").IsNull() ? Currency() : q.FieldByName("TOTAL").AsCurrency();
        r.push_back(std::move(l));
    });
    return r;
}

std::string TServicoDelivery::TextoStatus(int status) {
    switch (status) {
    case 0: return "ABERTA";
    case 1: return "FECHADA";
    case 2: return "CANCELADA";
    case 5: return "EM ENTREGA";
    default: return "";
    }
}

// The result is in days: opened at 45000.50 and asked at 45000.75 gives 0.25, six hours, and more
// than a day gives a value above 1. The tests for > 0 keep a missing closing or departure date
// from being used in the subtraction.
TDateTime TServicoDelivery::Tempo(const LinhaPedido& p, TDateTime agora) {
    switch (p.status) {
    case 0: return agora - p.abertura;
    case 1:
    case 2: return p.fechamento > 0 ? p.fechamento - p.abertura : 0;
    case 5: return p.entrega > 0 ? agora - p.entrega : 0;
    default: return 0;
    }
}

std::optional<TServicoDelivery::DadosEntrega> TServicoDelivery::Entrega(int pedido) {
    std::optional<DadosEntrega> r;
    // Inner joins here, unlike Pedidos: an order lacking its customer or its delivery table yields
    // no row, hence nullopt, as does a closed or cancelled one.
    Linhas(db_,
       "SELECT C.CODIGO, C.DATA_ABERTURA, C.HORA_ABERTURA, M.DESCRICAO, CLI.NOME_CLI, CLI.ENDRES_CLI, CLI.NUMRES_CLI, CLI.BAIRES_CLI, "
       "CLI.CIDRES_CLI, CLI.ESTRES_CLI, CLI.TELRES_CLI, CLI.CELULAR_CLI FROM CONTA_CLIENTE C "
       "JOIN MESAS_ADICIONAIS M ON M.COD = C.CONTA AND M.COD_EMP = C.COD_EMP JOIN CLIENTE CLI ON CLI.COD_CLI = C.COD_CLI "
       "WHERE C.CODIGO = :COD AND C.COD_EMP = :EMP AND C.STATUS IN (0, 5) AND M.DELIVERY = 'S'",
       {{"COD", pedido}, {"EMP", ctx_.CodEmp}}, [&](db::Query& q) {
           DadosEntrega d;
           d.pedido = In(q, "CODIGO");
           d.numeroDelivery = Numero(Tx(q, "DESCRICAO"));
           d.abertura = Momento(q, "DATA_ABERTURA", "HORA_ABERTURA");
           d.nome = Tx(q, "NOME_CLI");
           d.endereco = Tx(q, "ENDRES_CLI") + ", " + Tx(q, "NUMRES_CLI");
           d.bairro = Tx(q, "BAIRES_CLI");
           d.cidade = Tx(q, "CIDRES_CLI");
           d.estado = Tx(q, "ESTRES_CLI");
           d.telefone = Tx(q, "TELRES_CLI");
           d.celular = Tx(q, "CELULAR_CLI");
           r = std::move(d);
       });
    return r;
}

std::vector<std::string> LinhasEnderecoEntrega(const TServicoDelivery::DadosEntrega& d) {
    std::vector<std::string> l;
    const std::string titulo = "INFORMAÇÕES DA ENTREGA";
    const std::size_t largura = Largura(titulo);
    // A title 22 wide leaves 20, so 10 spaces go on each side; an odd rest puts the extra space on
    // the right. The test against 42 matters because the unsigned subtraction would wrap.
    const std::size_t esquerda = largura < 42 ? (42 - largura) / 2 : 0;
    l.push_back(std::string(esquerda, ' ') + titulo + std::string(largura < 42 ? 42 - largura - esquerda : 0, ' '));
    l.push_back(std::string(40, ' '));
    l.push_back("Pedido: " + std::to_string(d.pedido) + "     " + "Delivery: " + std::to_string(d.numeroDelivery));
    l.push_back("Data: " + sys::FormatDateTime("dd/mm/yyyy", d.abertura) + " Hora:" + sys::FormatDateTime("hh:nn:ss", d.abertura));
    l.push_back(std::string(40, '-'));
    l.push_back("Cliente: " + d.nome);
    // "Endereço: " takes 10 columns, so 30 characters fill the 40 exactly.
    if (Largura(d.endereco) <= 30) {
        l.push_back("Endereço: " + d.endereco);
    } else {
        const auto [primeira, resto] = Corta(d.endereco, 30);
        l.push_back("Endereço: " + primeira);
        // The indent lines up with the text after "Endereço: ". At most 60 characters are printed:
        // of 70, the last 10 are left out.
        l.push_back(std::string(10, ' ') + Corta(resto, 30).first);
    }
    l.push_back("Bairro: " + d.bairro);
    l.push_back("Cidade: " + d.cidade + " - " + d.estado);
    l.push_back("Telefone: " + d.telefone);
    l.push_back("Celular: " + d.celular);
    return l;
}

}  // namespace pos::mesas
