/*
 * Answers the cheque queries behind the lookup, the consult and the report. Busca and Lista both
 * build a WHERE text and its binds side by side, let AcrescentaEmpresas add the company condition,
 * and read the rows through Abre. Neither keeps results, so totals and titles are worked out from
 * what the caller passes in. A condition and its binds must be changed together, since a
 * placeholder and its bind share one name.
 */
#include "backoffice/finance/cheques_rel.h"
#include "backoffice/finance/comum_pagar.h"
#include "backoffice/base/empresas_usuario.h"

#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace backoffice::finance {

namespace db = platform::db;
using platform::util::Trim;

// Copies the five dates into an otherwise empty Cheque so that EstadoDoCheque decides, and the
// lists cannot drift from the register.
EstadoCheque EstadoDoChequeListado(const ChequeDeposito& c) {
    Cheque h;
    h.priDep = c.priDep, h.priDev = c.priDev, h.segDep = c.segDep, h.segDev = c.segDev, h.pagtoDev = c.pagtoDev;
    return EstadoDoCheque(h);
}

// A cheque has one state and adds to one sum, so Total() is the value of the whole list: 100 open
// and 50 paid give aDepositar 100, pagos 50 and Total() 150.
TotaisConsCheque TotalizaCheques(const std::vector<ChequeDeposito>& cheques) {
    TotaisConsCheque t;
    for (const auto& c : cheques) switch (EstadoDoChequeListado(c)) {
            case EstadoCheque::Aberto: t.aDepositar += c.valor; break;
            case EstadoCheque::Depositado: t.depositados += c.valor; break;
            case EstadoCheque::Devolvido: t.devolvidos += c.valor; break;
            case EstadoCheque::Pago: t.pagos += c.valor; break;
        }
    return t;
}

std::string TituloRelCheque(const FiltroCheques& f, const std::string& nomeCliente) {
    const char* base = "";
    switch (f.tipo) {
        case SituacaoCheques::EmAberto: base = "Relatório de Cheques em Aberto no Período: "; break;
        case SituacaoCheques::Devolvidos: base = "Relatório de Cheques Devolvidos no Período: "; break;
        case SituacaoCheques::Pagos: base = "Relatório de Cheques Pagos no Período: "; break;
        case SituacaoCheques::Depositados: base = "Relatório de Cheques Depositados no Período: "; break;
        case SituacaoCheques::Todos:
            return "Relatório de Cheques do Cliente: " + (f.codCli == 0 ? std::string("Todos") : Trim(nomeCliente));
    }
    return base + platform::sys::DateToStr(f.inicio) + " à " + platform::sys::DateToStr(f.fim);
}

std::string ModeloRelCheque(SituacaoCheques tipo) {
    return tipo == SituacaoCheques::EmAberto ? "RelCheque.rpt" : "RelChequeDatas.rpt";
}

namespace {

std::vector<ChequeDeposito> Abre(db::Database& base, const std::string& sql, const db::Binds& b) {
    return LeTodos<ChequeDeposito>(base, sql, b, [](db::Query& q) {
        ChequeDeposito c;
        LeChequeDeposito(q, c);
        return c;
    });
}

// DateOf drops the time of day; the BETWEEN conditions take in both end days.
db::Binds Periodo(TDateTime ini, TDateTime fim) {
    return {{"INI", db::Value::Date(platform::sys::DateOf(ini))}, {"FIM", db::Value::Date(platform::sys::DateOf(fim))}};
}

}  // namespace

std::vector<ChequeDeposito> ConsultaChequesService::Busca(const FiltroConsCheque& f) {
    std::string onde, ordem = " ORDER BY H.COD_CHE";
    db::Binds b;
    const std::string texto = Trim(f.texto);
    switch (f.tipo) {
        case BuscaCheque::Codigo: {
            // A blank code sets no condition and so lists the cheques of the chosen companies,
            // while text that is no number finds nothing.
            if (texto.empty()) break;
            int cod = 0;
            if (!platform::sys::TryStrToInt(texto, cod)) return {};
            onde = "H.COD_CHE = :COD";
            b.push_back({"COD", cod});
            break;
        }
        case BuscaCheque::Cliente:
            if (f.codigo <= 0) return {};
            onde = "(H.COD_CLI = :COD OR H.COD_EMITENTE = :COD2)";
            b.push_back({"COD", f.codigo});
            b.push_back({"COD2", f.codigo});
            break;
        case BuscaCheque::Banco:
            if (f.codigo <= 0) return {};
            onde = "H.COD_BANCO = :COD";
            b.push_back({"COD", f.codigo});
            break;
        case BuscaCheque::Emissao:
        case BuscaCheque::Vencimento: {
            const bool emissao = f.tipo == BuscaCheque::Emissao;
            onde = emissao ? "H.EMISSAO_CHE BETWEEN :INI AND :FIM" : "H.VENCTO_CHE BETWEEN :INI AND :FIM";
            ordem = emissao ? " ORDER BY H.EMISSAO_CHE, H.COD_CHE" : " ORDER BY H.VENCTO_CHE, H.COD_CHE";
            for (auto& p : Periodo(f.inicio, f.fim)) b.push_back(p);
            break;
        }
        case BuscaCheque::NumCheque:
            onde = "H.NUMERO_CHE = :NUM";
            b.push_back({"NUM", texto});
            // Without an ORDER BY, cheques that share a number come in no set order.
            ordem.clear();
            break;
    }
    // The brackets keep an OR in the condition from mixing with what AcrescentaEmpresas adds; "1 =
    // 1" stands in when there is no condition.
    onde = "(" + (onde.empty() ? std::string("1 = 1") : onde) + ")";
    AcrescentaEmpresas(onde, b, "H.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    return Abre(db_, std::string(kChequesComNomes) + (onde.empty() ? "" : " WHERE " + onde) + ordem, b);
}

// Selects by dates in the period, not by state: a cheque returned on 10/03 and paid on 05/04 is in
// Devolvidos for March and in Pagos for April.
std::vector<ChequeDeposito> ConsultaChequesService::Lista(const FiltroCheques& f) {
    // Compared by day, so a start later within the same day is accepted.
    if (f.tipo != SituacaoCheques::Todos && platform::sys::DateOf(f.inicio) > platform::sys::DateOf(f.fim))
        throw ErroFinanceiro(kDataFinalMenor);
    // By SituacaoCheques: the period's condition and the order.
    static const std::pair<const char*, const char*> kPorSituacao[] = {
        {"H.PRIDEP_CHE IS NULL AND H.VENCTO_CHE BETWEEN :INI AND :FIM", " ORDER BY H.VENCTO_CHE, H.COD_CHE"},
        {"(H.PRIDEV_CHE BETWEEN :INI AND :FIM OR H.SEGDEV_CHE BETWEEN :INI2 AND :FIM2)",
         " ORDER BY H.EMISSAO_CHE, H.COD_CHE"},
        {"H.PAGTODEV_CHE BETWEEN :INI AND :FIM", " ORDER BY H.PAGTODEV_CHE, H.COD_CHE"},
        {"(H.PRIDEP_CHE BETWEEN :INI AND :FIM OR H.SEGDEP_CHE BETWEEN :INI2 AND :FIM2)",
         " ORDER BY H.EMISSAO_CHE, H.COD_CHE"},
        {"", " ORDER BY H.EMISSAO_CHE, H.COD_CHE"},
    };
    // Indexed by the enum's value, so the rows above must stay in the order of SituacaoCheques.
    const auto& [condicao, porOrdem] = kPorSituacao[static_cast<int>(f.tipo)];
    std::string onde = condicao, ordem = porOrdem;
    db::Binds b;
    if (f.tipo != SituacaoCheques::Todos) {
        for (auto& p : Periodo(f.inicio, f.fim)) b.push_back(p);
        // Devolvidos and Depositados test two dates, and the second pair of placeholders has binds
        // of its own.
        if (onde.find(":INI2") != std::string::npos) {
            b.push_back({"INI2", db::Value::Date(platform::sys::DateOf(f.inicio))});
            b.push_back({"FIM2", db::Value::Date(platform::sys::DateOf(f.fim))});
        }
    }
    auto junta = [&onde](const std::string& c) { onde = onde.empty() ? c : onde + " AND " + c; };
    if (f.codCli) {
        junta("(H.COD_CLI = :CLI OR H.COD_EMITENTE = :CLI2)");
        b.push_back({"CLI", f.codCli});
        b.push_back({"CLI2", f.codCli});
    }
    junta("1 = 1");
    AcrescentaEmpresas(onde, b, "H.COD_EMP", f.todasEmpresas, codEmp_, codUsu_, "EMP");
    return Abre(db_, std::string(kChequesComNomes) + (onde.empty() ? "" : " WHERE " + onde) + ordem, b);
}

}  // namespace backoffice::finance
