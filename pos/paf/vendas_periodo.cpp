/*
 * Builds the Sintegra file of a period from the database, writes it and has it signed.
 * GeraSintegra drives the run: it checks the dates, names the file, lets MontaSintegra fill the
 * writer's record lists, then writes, signs and reports the outcome through dm.Aviso.
 * MontaSintegra runs its queries through Le, whose row callback builds a record and hands it over
 * to the matching list. The 60M rows are read first and remembered, because the 60A, 60D and 60I
 * queries run once for each of them. Both rate helpers turn a tax group into the text code that
 * these records carry.
 */
#include "pos/paf/vendas_periodo.h"

#include <fiscal/paf/aac.h>
#include "pos/paf/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>

namespace pos::paf {

namespace sg = fiscal::sped::sintegra;

using namespace leitura;

// Dropping both comma and point makes the result independent of the decimal separator that
// FloatToStr uses: 8.25 becomes 825 and then 0825. Padding only lengthens, so a rate with more
// than four digits keeps them all, as 12.345 gives 12345. A rate of 0 gives 0000.
std::string AliquotaSintegra(double aliquota) {
    std::string t;
    for (char c : sys::FloatToStr(aliquota))
        if (c != '(' && c != ')' && c != ',' && c != '-' && c != '.' && c != '/') t += c;
    if (t.size() < 4) t.insert(0, 4 - t.size(), '0');
    return t;
}

// The service flag is tested before the group type, so a service in a TRI group gets ISS and its
// rate is not used. Both texts are trimmed first, since padded database columns would otherwise
// fail the comparisons. Letter codes are filled with blanks to four characters. The last three
// types have a code only for 60A; with emA false they fall through to the empty string, as an
// unknown type does.
std::string SituacaoSintegra(std::string_view tipoGrp, std::string_view servico, double aliquota, bool emA) {
    if (util::Trim(std::string(servico)) == "S") return emA ? "ISS" : "ISS ";
    const std::string t = util::Trim(std::string(tipoGrp));
    if (t == "TRI") return AliquotaSintegra(aliquota);
    if (t == "ISE") return "I   ";
    if (t == "ST") return "F   ";
    if (t == "NT" || t == "OUT") return "N   ";
    if (emA && t == "CAN") return "CANC";
    if (emA && t == "DES") return "DESC";
    if (emA && t == "ONF") return "OPNF";
    return "";
}

// In the mask nn stands for the minutes, because mm is already the month. The time goes down to
// the second, so runs in different seconds get different names. An empty laudo leaves a name made
// of the time alone.
std::string NomeArquivoSintegra(const std::string& laudo, TDateTime agora) {
    return laudo + sys::FormatDateTime("ddmmyyyyhhnnss", agora) + ".txt";
}

// Appends to the lists of s without clearing them, so the caller must pass it with empty lists;
// the 60M step also relies on this, as it finds its records by position. Both dates belong to the
// period, because the queries use BETWEEN. Exceptions are not caught here.
void MontaSintegra(ContextoJanelas& dm, sg::TOrviSintegra& s, TDateTime inicio, TDateTime fim) {
    const int emp = dm.sessao.CodEmp;
    // Binder shared by the queries that cover the whole period. A query that uses it must name
    // exactly these three parameters; those that work on one map or on the company alone bind
    // their own.
    auto periodo = [&](Query& q) {
        q.ParamByName("DATAINI").SetAsDate(inicio);
        q.ParamByName("DATAFIN").SetAsDate(fim);
        q.ParamByName("CODEMP").SetAsInteger(emp);
    };
    // 10 and 11.
    Le(dm, "SELECT * FROM EMPRESA WHERE COD_EMP = :CODEMP", [&](Query& q) { q.ParamByName("CODEMP").SetAsInteger(emp); },
       [&](Query& q) {
           // The mask is taken off the numbers before they go into the record: 11.222.333/0001-81
           // becomes 11222333000181.
           s.Registro10.CNPJ = SemMascara(Texto(q, "CNPJ_EMP"));
           s.Registro10.Inscricao = SemMascara(Texto(q, "INSC_EMP"));
           s.Registro10.RazaoSocial = Texto(q, "RAZAO_EMP");
           s.Registro10.Cidade = Texto(q, "CID_EMP");
           s.Registro10.Estado = Texto(q, "EST_EMP");
           s.Registro10.Telefone = SemMascara(Texto(q, "FAX_EMP"));
           s.Registro10.DataInicial = inicio;
           s.Registro10.DataFinal = fim;
           s.Registro10.CodigoConvenio = "3";
           s.Registro10.NaturezaInformacoes = "3";
           s.Registro10.FinalidadeArquivo = "1";
           s.Registro11.Endereco = Texto(q, "END_EMP");
           s.Registro11.Numero = Texto(q, "NUMERO_EMP");
           s.Registro11.Bairro = Texto(q, "BAI_EMP");
           s.Registro11.Cep = SemMascara(Texto(q, "CEP_EMP"));
           s.Registro11.Responsavel = Texto(q, "RESP_EMP");
           s.Registro11.Telefone = SemMascara(Texto(q, "TEL_EMP"));
       });
    // 50: the exits book's items of models 01, 06, 21, 22 and 55.
    Le(dm,
       "SELECT I.*, R.CNPJ, R.INSCRICAO, R.DATA, R.UF, R.CODIFICACAO_FISCAL, R.SERIE_NOTA, R.EMITENTE, R.NUMERO_NOTA, "
       "R.SITUACAO, CF.REGISTRADO_ECF FROM ITENS_REGISTRO_LIVRO_SAIDAS I INNER JOIN REGISTRO_LIVRO_SAIDAS R ON "
       "(I.CODIGO = R.CODIGO) INNER JOIN CFOP CF ON (I.CFOP = CF.COD_CFO) WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN "
       "AND I.CODIGO_EMPRESA = :CODEMP AND R.CODIFICACAO_FISCAL IN ('01', '06', '21', '22', '55') ORDER BY I.CODIGO, "
       "I.ORDEM",
       periodo, [&](Query& q) {
           // One record for each item row, so a document with several items gives several records
           // with the same header data.
           auto r = std::make_unique<sg::TRegistro50>();
           r->CPFCNPJ = Texto(q, "CNPJ");
           r->Inscricao = Texto(q, "INSCRICAO");
           r->DataDocumento = Dia(q, "DATA");
           r->UF = Texto(q, "UF");
           r->Modelo = Texto(q, "CODIFICACAO_FISCAL");
           r->Serie = Texto(q, "SERIE_NOTA");
           r->Numero = Texto(q, "NUMERO_NOTA");
           r->Cfop = Texto(q, "CFOP");
           r->EmissorDocumento = Texto(q, "EMITENTE");
           r->Situacao = Texto(q, "SITUACAO");
           // An item whose CFOP is marked as registered on the printer still yields a record, but
           // its amounts stay at the defaults of the record type.
           if (Aparado(q, "REGISTRADO_ECF") == "N") {
               r->ValorContabil = Numero(q, "VALOR_TOTAL");
               r->BasedeCalculo = Numero(q, "BASE_CALCULO");
               r->Icms = Numero(q, "VALOR_ICMS");
               r->Isentas = Numero(q, "ISENTA_NAO_TRIBUTADA");
               r->Outras = Numero(q, "OUTRAS");
               r->Aliquota = Numero(q, "ALIQUOTA");
           }
           // The list takes over ownership and r is null afterwards, so every field must be set
           // before this line.
           s.Registros50.Add(std::move(r));
       });
    // 54: items of invoices not registered on the printer and not cancelled.
    Le(dm,
       "SELECT I.*, R.*, P.DESC_CUPOM FROM REGISTRO_LIVRO_SAIDAS R INNER JOIN ITENS_NOTA_FISCAL I ON (R.CODIGO_SAIDA = "
       " I.COD_NF) INNER JOIN CFOP CF ON (I.COD_CFO = CF.COD_CFO) inner join produto P on ( P.COD_PRO = I.COD_PRO ) "
       "WHERE R.DATA BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP AND R.CODIFICACAO_FISCAL IN ('01', '06', "
       "'21', '22', '55') AND CF.REGISTRADO_ECF = 'N' AND R.SITUACAO = 'N' ORDER BY R.DATA, R.CODIGO_SAIDA, I.ORDEM",
       periodo, [&](Query& q) {
           auto r = std::make_unique<sg::TRegistro54>();
           r->CPFCNPJ = Texto(q, "CNPJ");
           r->Modelo = Texto(q, "CODIFICACAO_FISCAL");
           r->Serie = Texto(q, "SERIE_NOTA");
           r->Numero = Texto(q, "NUMERO_NOTA");
           r->CFOP = Texto(q, "COD_CFO");
           r->CST = Texto(q, "CST");
           r->NumeroItem = Inteiro(q, "ORDEM");
           r->Codigo = Texto(q, "COD_PRO");
           r->Descricao = Texto(q, "DESC_CUPOM");
           r->Quantidade = Numero(q, "QUANT");
           // The item value is worked out here from quantity and unit price and does not come from
           // a total column: 3 at 2.50 gives 7.50.
           r->Valor = Numero(q, "QUANT") * Numero(q, "UNIT");
           r->BasedeCalculo = Numero(q, "BASE_CALCULO");
           // ALIQ_IPI is a percentage, hence the division by 100: 10 percent on 3 at 2.50 gives
           // 0.75. No rounding is done at this point.
           r->ValorIpi = Numero(q, "ALIQ_IPI") * Numero(q, "QUANT") * Numero(q, "UNIT") / 100;
           r->Aliquota = Numero(q, "ALIQ");
           s.Registros54.Add(std::move(r));
       });

    // 60M with its 60A, 60D and 60I.
    struct Mapa {
        // What the later queries need from a 60M row, kept apart because the record itself moves
        // into the writer's list.
        int codigo, caixa;
        TDateTime data;
        std::string serie;
    };
    // Entry m here and entry m of Registros60M describe the same row. The callback below adds to
    // both once per row, and anything that skips, sorts or inserts in one list must do the same in
    // the other.
    std::vector<Mapa> mapas;
    Le(dm,
       "SELECT M.*, C.R01_NUMERO_SERIE FROM MAPA_RESUMO M INNER JOIN CAIXA C ON (M.CHECKOUT = C.COD_CAI AND M.COD_EMP = "
       "C.COD_EMP) WHERE M.DATA BETWEEN :DATAINI AND :DATAFIN AND  M.COD_EMP = :CODEMP ORDER BY M.DATA, M.CHECKOUT",
       periodo, [&](Query& q) {
           auto r = std::make_unique<sg::TRegistro60M>();
           r->Emissao = Dia(q, "DATA");
           r->NumSerie = Texto(q, "R01_NUMERO_SERIE");
           r->NumOrdem = Inteiro(q, "CHECKOUT");
           r->ModeloDoc = "2D";
           r->CooInicial = Inteiro(q, "COO_INICIAL");
           r->CooFinal = Inteiro(q, "COO_FINAL");
           r->CRZ = Inteiro(q, "CONT_REDUCAO");
           r->CRO = Inteiro(q, "CONTADOR_REINICIO_OPERACAO");
           r->ValorGT = Numero(q, "GT_FINAL");
           // Copied before the move below, since r is null after it.
           mapas.push_back({Inteiro(q, "CODIGO"), r->NumOrdem, r->Emissao, r->NumSerie});
           s.Registros60M.Add(std::move(r));
       });
    for (std::size_t m = 0; m < mapas.size(); ++m) {
        const Mapa& mapa = mapas[m];
        // One totals row of the map with its tax group. The field outro is filled only for index
        // N1 and holds the day's sales of OUT groups on this register, which the subquery takes
        // from the sale items and not from the map.
        struct Tot {
            int grp;
            double valor, outro, aliquota;
            std::string indice, tipo, servico;
        };
        // Kept in memory because the rows are walked twice: once to add up the gross sale of the
        // 60M and once to write the 60A and 60D records.
        std::vector<Tot> tots;
        Le(dm,
           "SELECT I.*, G.ALIQUOTA_GRP, G.TIPO_GRP, G.ICMS_SERVICO_GRP, case when I.indice_r03 = 'N1' then ( select "
           "Sum( i.quant * i.valor ) from itens_venda i inner join produto p on( p.cod_pro = i.cod_pro ) inner join "
           "grupo_icms gr on( gr.cod_grp = p.icms_cf_est ) inner join VENDAS V on( v.cod_ven = I.cod_ven and v.cod_emp "
           "= i.cod_emp ) where gr.tipo_grp = 'OUT' and v.data_ven = mr.data and v.cod_cai = mr.checkout and v.cod_emp "
           "= mr.cod_emp ) else 0 end  TOT_OUTRO FROM ITENS_MAPA_RESUMO I INNER JOIN GRUPO_ICMS G ON (I.COD_GRP = "
           "G.COD_GRP) inner join mapa_resumo mr on ( mr.codigo = i.codigo and mr.cod_emp = i.cod_emp ) WHERE I.CODIGO "
           "= :CODIGO  ORDER BY I.COD_GRP",
           [&](Query& q) { q.ParamByName("CODIGO").SetAsInteger(mapa.codigo); },
           [&](Query& q) {
               tots.push_back({Inteiro(q, "COD_GRP"), Numero(q, "VALOR"), Numero(q, "TOT_OUTRO"), Numero(q, "ALIQUOTA_GRP"),
                               Aparado(q, "INDICE_R03"), Texto(q, "TIPO_GRP"), Texto(q, "ICMS_SERVICO_GRP")});
           });
        double bruta = 0;
        for (const Tot& t : tots) {
            // The 60A loop below uses the same test on value and index, so a row left out here
            // gets no record of its own there. Change both together.
            if (t.valor > 0 && t.indice != "OPNF") bruta += t.valor;
            if (t.outro > 0) bruta += t.outro;
        }
        // Goes back to the 60M already in the list by its position; the gross sale could not be
        // set when that record was created because it depends on the totals just read.
        s.Registros60M.Objects(m).VendaBruta = bruta;
        // Declared inside the loop over the maps, so that each map may get its own record for the
        // OUT sales.
        bool outro = false;
        // Date and serial number come from the map, which ties each 60A to its 60M.
        auto novoA = [&](const std::string& st, double valor) {
            auto a = std::make_unique<sg::TRegistro60A>();
            a->Emissao = mapa.data;
            a->NumSerie = mapa.serie;
            a->StAliquota = st;
            a->Valor = valor;
            s.Registros60A.Add(std::move(a));
        };
        for (const Tot& t : tots) {
            // The subquery depends only on the date, register and company of the map, so every N1
            // row brings the same total and only the first may write it. This must stand before
            // the test on t.valor: an N1 row can have value 0 and still carry 4.50 of OUT sales,
            // and the continue would drop it.
            if (!outro && t.outro > 0) {
                outro = true;
                novoA("N   ", t.outro);
            }
            // A row skipped here gets no 60D either, since that query runs only for groups with a
            // value in the map.
            if (!(t.valor > 0 && t.indice != "OPNF")) continue;
            novoA(SituacaoSintegra(t.tipo, t.servico, t.aliquota, true), t.valor);
            // Sums the sales of this group by product. The discount of the whole sale is spread
            // over its items in proportion: with a total of 90 and a discount of 10, the share is
            // 10 * 100 / 100 = 10 percent, so an item worth 40 after its own discount counts as
            // 36. Sales with a total of zero are filtered out, which keeps a zero total with no
            // discount from becoming the divisor.
            Le(dm,
               "SELECT V.DATA_VEN, I.COD_PRO,  SUM(I.QUANT) QUANT,  SUM(((I.QUANT * I.VALOR) - I.DESCONTO) - "
               "((((V.DESCONTO_VEN * 100) / (V.TOTAL_VEN + V.DESCONTO_VEN)) * ((I.QUANT * I.VALOR) - I.DESCONTO)) / "
               "100)) VALOR, P.CODIGO_BARRA_PRO FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER "
               "JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) WHERE V.DATA_VEN = :DATA AND (V.COD_CAI = :CODCAI AND  "
               "I.COD_EMP = :CODEMP) AND V.TOTAL_VEN > 0 AND V.CODIFICACAO_FISCAL = '2D' AND   P.ICMS_CF_EST = :CODGRP "
               "AND I.CANCELADO = 0 GROUP BY V.DATA_VEN, I.COD_PRO, P.CODIGO_BARRA_PRO ORDER BY V.DATA_VEN",
               [&](Query& q) {
                   q.ParamByName("DATA").SetAsDate(mapa.data);
                   Liga(q, {{"CODCAI", mapa.caixa}, {"CODEMP", emp}, {"CODGRP", t.grp}});
               },
               [&](Query& q) {
                   auto d = std::make_unique<sg::TRegistro60D>();
                   d->Emissao = mapa.data;
                   d->NumSerie = mapa.serie;
                   d->Codigo = Texto(q, "CODIGO_BARRA_PRO");
                   // A quantity or value that is zero or negative is replaced by 1 or 0.01, so
                   // that the record carries a positive figure. The test is made on the sum per
                   // product: items of 1 and 0 add up to 1 and are left alone.
                   d->Quantidade = Numero(q, "QUANT") <= 0 ? 1 : Numero(q, "QUANT");
                   d->Valor = Numero(q, "VALOR") <= 0 ? 0.01 : Numero(q, "VALOR");
                   d->StAliquota = SituacaoSintegra(t.tipo, t.servico, t.aliquota, false);
                   // With a rate of 0, base and tax keep the defaults of the record type.
                   // Otherwise the tax is at least 0.01: 18 percent of 27.90 gives 5.022, while 18
                   // percent of 0.01 gives 0.0018 and is raised to 0.01.
                   if (t.aliquota > 0) {
                       d->BaseDeCalculo = d->Valor;
                       d->ValorIcms = std::max(Rounded4(t.aliquota * d->Valor / 100), 0.01);
                   }
                   s.Registros60D.Add(std::move(d));
               });
        }
        // Runs once per map, outside the loop over the groups, and lists single items with the
        // same spread of the sale discount as 60D. It does not look at the map totals, so items of
        // a group that had no value there still get a 60I.
        Le(dm,
           "SELECT I.ORDEM, I.QUANT,  ((I.QUANT * I.VALOR) - I.DESCONTO) - ((((V.DESCONTO_VEN * 100) / (V.TOTAL_VEN + "
           "V.DESCONTO_VEN)) * ((I.QUANT * I.VALOR) - I.DESCONTO)) / 100) VALOR, V.DATA_VEN, P.CODIGO_BARRA_PRO, "
           "V.CUPOM_FISCAL_VEN, V.COD_VEN, G.TIPO_GRP, G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP FROM ITENS_VENDA I INNER JOIN "
           "VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G "
           "ON (P.ICMS_CF_EST = G.COD_GRP) WHERE V.DATA_VEN = :DATA AND (V.COD_CAI = :CODCAI AND I.COD_EMP = :CODEMP) "
           "AND V.TOTAL_VEN > 0 AND V.CODIFICACAO_FISCAL = '2D' AND I.CANCELADO = 0 ORDER BY I.COD_VEN, I.ORDEM",
           [&](Query& q) {
               q.ParamByName("DATA").SetAsDate(mapa.data);
               q.ParamByName("CODCAI").SetAsInteger(mapa.caixa);
               q.ParamByName("CODEMP").SetAsInteger(emp);
           },
           [&](Query& q) {
               auto i = std::make_unique<sg::TRegistro60I>();
               i->Emissao = mapa.data;
               i->NumSerie = mapa.serie;
               i->ModeloDoc = "2D";
               i->Cupom = Texto(q, "CUPOM_FISCAL_VEN");
               i->Item = Inteiro(q, "ORDEM");
               i->Codigo = Texto(q, "CODIGO_BARRA_PRO");
               // The same floors as in 60D, but tested item by item: an item with quantity 0 and
               // value 0 is written as 1 and 0.01, even where another item of the same product has
               // a quantity.
               i->Quantidade = Numero(q, "QUANT") <= 0 ? 1 : Numero(q, "QUANT");
               i->Valor = Numero(q, "VALOR") <= 0 ? 0.01 : Numero(q, "VALOR");
               const double aliq = Numero(q, "ALIQUOTA_GRP");
               // Taken from the value after its floor has been applied, so the two agree.
               i->BaseDeCalculo = aliq > 0 ? i->Valor : 0;
               i->ValorIcms = aliq * i->Valor / 100;
               // The false form, as in 60D, because 60A alone uses the other one.
               i->StAliquota = SituacaoSintegra(Texto(q, "TIPO_GRP"), Texto(q, "ICMS_SERVICO_GRP"), aliq, false);
               s.Registros60I.Add(std::move(i));
           });
    }
    // 60R only with a 60M.
    if (!mapas.empty()) {
        // Adds up each product over the whole period and all registers of the company, so there is
        // no parameter for the register. The value is net of the item discounts; the discount of
        // the sale is not spread here as it is in 60D and 60I.
        Le(dm,
           "SELECT I.COD_PRO, SUM(I.QUANT) QUANT, SUM((I.QUANT * I.VALOR) - I.DESCONTO) VALOR, G.TIPO_GRP, "
           "G.ALIQUOTA_GRP, G.ICMS_SERVICO_GRP, P.CODIGO_BARRA_PRO FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN "
           "= V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
           "G.COD_GRP) WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND V.TOTAL_VEN > 0 AND V.CODIFICACAO_FISCAL = "
           "'2D' AND I.COD_EMP = :CODEMP AND I.CANCELADO = 0 GROUP BY I.COD_PRO, G.TIPO_GRP, G.ALIQUOTA_GRP,  "
           "G.ICMS_SERVICO_GRP, P.CODIGO_BARRA_PRO ORDER BY I.COD_PRO",
           periodo, [&](Query& q) {
               auto r = std::make_unique<sg::TRegistro60R>();
               // The rows are not split by date, so the month is that of the start of the period.
               r->MesAno = sys::FormatDateTime("mmyyyy", inicio);
               r->Codigo = Texto(q, "CODIGO_BARRA_PRO");
               r->Qtd = Numero(q, "QUANT");
               r->Valor = Numero(q, "VALOR");
               const std::string tipo = Aparado(q, "TIPO_GRP");
               // Only the group type decides the base: a service in a TRI group keeps its value as
               // base although its code below is ISS.
               r->BaseDeCalculo = tipo == "TRI" ? r->Valor : 0;
               // Separate from SituacaoSintegra because the letter codes here are not filled with
               // blanks. The service flag is again tested first, and an unknown type leaves the
               // field at its default.
               if (Aparado(q, "ICMS_SERVICO_GRP") == "S") r->Aliquota = "ISS";
               else if (tipo == "TRI") r->Aliquota = AliquotaSintegra(Numero(q, "ALIQUOTA_GRP"));
               else if (tipo == "ST") r->Aliquota = "F";
               else if (tipo == "ISE") r->Aliquota = "I";
               else if (tipo == "NT" || tipo == "OUT") r->Aliquota = "N";
               s.Registros60R.Add(std::move(r));
           });
    }
    // 61 and 61R: manual consumer invoices.
    Le(dm,
       "select V.data_ven, SUM( V.total_ven ) TOTAL, (select MIN( VV.cod_ven ) from VENDAS VV where VV.data_ven = "
       "V.data_ven and VV.codificacao_fiscal = '02' and vV.serie_nota_fiscal='D' and VV.cod_emp = V.cod_emp) "
       "PRIMEIRA, (select MAX( VV.cod_ven ) from VENDAS VV where VV.data_ven = V.data_ven and VV.codificacao_fiscal = "
       "'02' and vV.serie_nota_fiscal='D' and VV.cod_emp = V.cod_emp) ULTIMA from vendas V where v.data_ven between "
       ":DATAINI and :DATAFIN and V.cod_emp =:CODEMP and v.codificacao_fiscal = '02' and v.serie_nota_fiscal='D' "
       "group by v.data_ven, v.cod_emp",
       periodo, [&](Query& q) {
           // One record per day of sales of model 02, series D. The number range is the lowest and
           // highest COD_VEN among the sales of that day.
           auto r = std::make_unique<sg::TRegistro61>();
           r->Emissao = Dia(q, "DATA_VEN");
           r->Modelo = "02";
           r->Serie = "D";
           r->NumOrdemInicial = Inteiro(q, "PRIMEIRA");
           r->NumOrdemFinal = Inteiro(q, "ULTIMA");
           r->Valor = Numero(q, "TOTAL");
           s.Registros61.Add(std::move(r));
       });
    Le(dm,
       "SELECT SUM(I.QUANT) QUANT, SUM(I.VALOR * I.QUANT) VALOR, I.COD_PRO, G.TIPO_GRP, G.ALIQUOTA_GRP, V.DATA_VEN, "
       "P.CODIGO_BARRA_PRO FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON "
       "(I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = G.COD_GRP) WHERE V.DATA_VEN BETWEEN "
       ":DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP AND  V.CODIFICACAO_FISCAL = '02' AND I.CANCELADO = 0 GROUP BY "
       "I.COD_PRO, G.TIPO_GRP, G.ALIQUOTA_GRP,  V.DATA_VEN, P.CODIGO_BARRA_PRO ORDER BY I.COD_PRO",
       periodo, [&](Query& q) {
           auto r = std::make_unique<sg::TRegistro61R>();
           // The query groups by sale date too, so the month can be taken from the row itself and
           // not from the start of the period as in 60R.
           r->MesAno = sys::FormatDateTime("mmyyyy", Dia(q, "DATA_VEN"));
           r->Codigo = Texto(q, "CODIGO_BARRA_PRO");
           r->Qtd = Numero(q, "QUANT");
           r->Valor = Numero(q, "VALOR");
           r->BaseDeCalculo = Aparado(q, "TIPO_GRP") == "TRI" ? r->Valor : 0;
           // Here the rate is passed as a number, whereas 60R takes it as a text code.
           r->Aliquota = Numero(q, "ALIQUOTA_GRP");
           s.Registros61R.Add(std::move(r));
       });
    // 75: every product sold by the company in the period.
    Le(dm,
       "SELECT DISTINCT(I.COD_PRO), P.CODIGO_BARRA_PRO, P.NOME_PRO, P.COD_NCM, G.ALIQUOTA_GRP, U.DESCRICAO FROM "
       "ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) "
       "INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
       "G.COD_GRP) WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP ORDER BY CODIGO_BARRA_PRO",
       periodo, [&](Query& q) {
           // Cancelled items and all fiscal models are included, so the products named in the 60
           // and 61 records are covered as well. The joins are inner ones: a product needs its
           // unit and its tax group in the database to appear here.
           auto r = std::make_unique<sg::TRegistro75>();
           r->DataInicial = inicio;
           r->DataFinal = fim;
           r->Codigo = Texto(q, "CODIGO_BARRA_PRO");
           r->NCM = Texto(q, "COD_NCM");
           r->Descricao = Texto(q, "NOME_PRO");
           r->Unidade = Texto(q, "DESCRICAO");
           r->AliquotaICMS = Numero(q, "ALIQUOTA_GRP");
           s.Registros75.Add(std::move(r));
       });
}

// The order of the steps is fixed: the dates are checked before any reading, the records are
// complete before the file is written, and the file is written before it is signed. When a step
// fails with a notice, the result is an empty string.
std::string GeraSintegra(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime inicio, TDateTime fim) {
    // Does nothing when no notice handler is set, so the function can also run without a screen.
    auto aviso = [&](const std::string& t, const std::string& tipo) {
        if (dm.Aviso) dm.Aviso(t, "MVPDV - Vendas do Período", tipo);
    };
    // Equal dates pass, which makes a period of one day valid.
    if (inicio > fim) {
        aviso("A data final não pode ser menor que a data inicial", "INFO");
        return "";
    }
    sg::TOrviSintegra s;
    s.VersaoValidador = sg::TVersaoValidador::vv524;
    // Without an AAC object the report number is empty and the file name is just the time.
    const std::string laudo = ecf.ECF().AAC() ? ecf.ECF().AAC()->IdentPAF().NumeroLaudo : "";
    // Kept apart from the full path, because the success notice shows the bare name while the
    // caller gets the path.
    const std::string nome = NomeArquivoSintegra(laudo, sys::Now());
    const std::string arquivo = sys::IncludeTrailingPathDelimiter(dm.Pasta) + nome;
    s.FileName = arquivo;
    s.LimparRegistros();
    // Stands outside the try block so that a database error reaches the caller and is not reported
    // as a writer error.
    MontaSintegra(dm, s, inicio, fim);
    try {
        s.GeraArquivo();
    } catch (const std::exception& e) {
        // A file the writer refused is not signed nor announced.
        aviso("O arquivo Sintegra não foi gerado: " + std::string(e.what()), "ERRO");
        return "";
    }
    // The signature is made over the finished file, so nothing may write to it after this call.
    if (!ecf.AssinaturaDigital(arquivo)) {
        aviso("Não foi possível assinar o arquivo " + arquivo, "ERRO");
        return "";
    }
    aviso("Arquivo gerado com sucesso!\r" + nome, "INFO");
    return arquivo;
}

}  // namespace pos::paf
