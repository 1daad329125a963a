/*
 * Records a Z reduction in the database from the totals in an INI file and the printer's list of
 * rates. GravaReducaoZ first closes the register's open cash row through FechaDiaDoCaixa, then
 * creates the summary map row, whose code links the items written last: the fixed totals, then one
 * attempt per rate. These steps commit separately, so a later failure leaves the earlier ones in
 * place. Database errors in them are told through dm.Aviso, when connected, and not thrown to the
 * caller.
 */
#include "pos/core/reducao_z.h"
#include "pos/core/consulta.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <cmath>
#include <string_view>

namespace pos {

using platform::sys::Currency;
using platform::sys::TDateTime;

// Only rows still without a closing date are touched, so a repeated call keeps the first closing
// date and time. Finding no open row is not an error. Exceptions go to the caller, which decides
// whether to go on.
void FechaDiaDoCaixa(ContextoJanelas& dm, TDateTime data, TDateTime hora) {
    TransactionScope scope(dm.IBTransaction());
    Query q(dm.IBDatabaseServer());
    q.SetSQL("UPDATE ABRE_FECHA_CAIXA SET DATA_FECHA = :DATA, HORA_FECHA = :HORA WHERE COD_CAI = :CODCAI AND "
             "COD_EMP = :CODEMP AND DATA_FECHA IS NULL");
    // A TDateTime counts days, with the time as the fraction: 45000.75 gives the date 45000 here
    // and the time 0.75, 18:00, below.
    q.ParamByName("DATA").SetAsDate(std::floor(data));
    q.ParamByName("HORA").SetAsTime(hora - std::floor(hora));
    q.ParamByName("CODCAI").SetAsInteger(dm.sessao.CodCaixa);
    q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
    q.ExecSQL();
    scope.Commit();
}

void GravaReducaoZ(ContextoJanelas& dm, const devices::ecf::TOrviECFAliquotas& aliquotas, const sys::TMemIniFile& ini) {
    auto texto = [&](const char* s, const char* k, const std::string& def) { return ini.ReadString(s, k, def); };
    // A missing key or text that is no number counts as zero, so an absent total doesn't stop the
    // recording.
    auto dinheiro = [&](const char* s, const std::string& k) {
        return Currency::FromDouble(sys::StrToFloatDef(ini.ReadString(s, k, "0"), 0));
    };
    const int cooInicial = sys::StrToIntDef(texto("ECF", "COOINICIAL_MAPA", "0"), 0);
    const Currency vendaBruta = dinheiro("Totalizadores", "VendaBruta");
    // The movement date is kept apart from the emission moment: a Z may be issued after the day it
    // closes. Without the key, today is taken.
    const TDateTime movimento = sys::StrToDate(texto("ECF", "DataMovimento", sys::DateToStr(sys::Date())));
    TDateTime emissao = 0;
    // Covers text that is present but unreadable; a missing key already defaults to now.
    if (!sys::TryStrToDateTime(texto("ECF", "DataHoraEmissao", sys::DateTimeToStr(sys::Now())), emissao))
        emissao = sys::Now();

    auto& db = dm.IBDatabaseServer();
    try {
        // The same moment serves as date and time, since each parameter takes its own part. A
        // failure here only warns; the map is still recorded.
        FechaDiaDoCaixa(dm, emissao, emissao);
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao gravar o Fechamento do Caixa", "", "ERRO");
    }
    const int cro = sys::StrToInt(texto("ECF", "NumCRO", "0"));
    const int crz = sys::StrToInt(texto("ECF", "NumCRZ", "0"));
    const int coo = sys::StrToInt(texto("ECF", "NumCOO", "0"));
    const Currency gt = dinheiro("Totalizadores", "GrandeTotal");

    // Stays 0 when the procedure call fails, which ends the recording before the items.
    int codMapa = 0;
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(db);
        // The procedure is read as a query because it returns the new map's code, fetched before
        // the commit.
        q.SetSQL("SELECT CODMAPA FROM SP_INSERT_MAPA_RESUMO(:CHECKOUT, :DATA, :COOINI, :COOFIN, 0, :GTFIN, :CRZ, 0, "
                 ":CRO, :CODEMP, :DATAEMI, :HORAEMI, :VENDABRUTA)");
        q.ParamByName("CHECKOUT").SetAsInteger(dm.sessao.CodCaixa);
        q.ParamByName("DATA").SetAsDate(movimento);
        q.ParamByName("COOINI").SetAsInteger(cooInicial);
        q.ParamByName("COOFIN").SetAsInteger(coo);
        q.ParamByName("GTFIN").SetAsCurrency(gt);
        q.ParamByName("CRZ").SetAsInteger(crz);
        q.ParamByName("CRO").SetAsInteger(cro);
        q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
        q.ParamByName("DATAEMI").SetAsDate(std::floor(emissao));
        q.ParamByName("HORAEMI").SetAsTime(emissao - std::floor(emissao));
        q.ParamByName("VENDABRUTA").SetAsCurrency(vendaBruta);
        q.Open();
        codMapa = q.FieldByName("CODMAPA").AsInteger();
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        if (dm.Aviso) dm.Aviso("Erro ao gravar o mapa resumo", "", "ERRO");
    }
    // Without the map row its items would point nowhere.
    if (codMapa == 0) return;

    // Writes one map item, if INDICE_ECF ties the name to a group for this register and company.
    // The name must match the table's spelling. A name without a row, or with a group of 0 or
    // less, is passed over without a notice; a zero value is still written.
    auto item = [&](const std::string& nome, Currency valor) {
        int grupo = 0;
        std::string r03;
        try {
            if (const auto r = db::QueryRow(db::Scoped{dm.IBTransaction()},
                                            "SELECT COD_GRP, INDICE_R03  FROM INDICE_ECF WHERE COD_CAI = :CODCAI AND COD_EMP = :CODEMP AND "
                                            "INDICE_ECF = :INDICE",
                                            {{"CODCAI", dm.sessao.CodCaixa}, {"CODEMP", dm.sessao.CodEmp}, {"INDICE", util::Trim(nome)}})) {
                grupo = (*r)["COD_GRP"].AsInteger();
                r03 = util::Trim((*r)["INDICE_R03"].AsString());
            }
        } catch (const std::exception&) {
            if (dm.Aviso) dm.Aviso("Erro ao buscar o código do grupo de ICMS/ISS", "", "ERRO");
            return;
        }
        if (grupo <= 0) return;
        try {
            // One transaction per item: a failed insert warns, and the remaining items are still
            // tried.
            TransactionScope scope(dm.IBTransaction());
            Query q(db);
            q.SetSQL("INSERT INTO ITENS_MAPA_RESUMO (CODIGO, COD_GRP, VALOR, COD_EMP, INDICE_R03, STATUS_EXPORTA) "
                     "VALUES (:COD, :CODGRP, :VALOR, :CODEMP, :R03, 0)");
            q.ParamByName("COD").SetAsInteger(codMapa);
            q.ParamByName("CODGRP").SetAsInteger(grupo);
            q.ParamByName("VALOR").SetAsCurrency(valor);
            q.ParamByName("CODEMP").SetAsInteger(dm.sessao.CodEmp);
            q.ParamByName("R03").SetAsString(r03);
            q.ExecSQL();
            scope.Commit();
        } catch (const std::exception&) {
            if (dm.Aviso) dm.Aviso("Erro ao gravar o item do mapa resumo", "", "ERRO");
        }
    };
    // Pairs the name looked up in INDICE_ECF with the INI key of its total. NN and SN have no key
    // and are recorded with zero.
    const std::pair<const char*, const char*> fixos[] = {
        {"FF", "TotalSubstituicaoTributaria"}, {"SF", "TotalSubstituicaoTributariaISSQN"},
        {"II", "TotalIsencao"}, {"SI", "TotalIsencaoISSQN"}, {"NN", nullptr}, {"SN", nullptr},
        {"DT", "TotalDescontos"}, {"DS", "TotalDescontosISSQN"}, {"AT", "TotalAcrescimos"},
        {"AS", "TotalAcrescimosISSQN"}, {"Can-T", "TotalCancelamentos"}, {"Can-S", "TotalCancelamentosISSQN"},
        {"OPNF", "TotalNaoFiscal"}};
    for (auto [nome, chave] : fixos) {
        // Compared as string_view because comparing the char pointers would test addresses, not
        // text.
        const char* secao = std::string_view(nome) == "FF" || std::string_view(nome) == "SF" ||
                                    std::string_view(nome) == "II" || std::string_view(nome) == "SI"
                                ? "OutrasICMS"
                                : "Totalizadores";
        // The null key must be caught before the call, since dinheiro builds a std::string from
        // it.
        item(nome, chave ? dinheiro(secao, chave) : Currency());
    }
    for (int i = 0; i < aliquotas.Count(); ++i) {
        const devices::ecf::TOrviECFAliquota& a = *aliquotas[i];
        // The INI key joins the position from 1, the type and the rate without its separator: the
        // first rate, type T at 18%, gives "01T1800".
        const std::string chave = sys::FormatFloat("00", i + 1) + a.Tipo() +
                                  ContextoJanelas::RetiraPonto(sys::FormatFloat("00.00", a.Aliquota));
        // INDICE_ECF uses another spelling, without position or padding: the same rate is looked
        // up as "18T".
        item(sys::FloatToStr(a.Aliquota) + a.Tipo(), dinheiro("Aliquotas", chave));
    }
}

}  // namespace pos
