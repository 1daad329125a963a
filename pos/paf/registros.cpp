/*
 * Fills the register blocks of the PAF component from the database: payment means, card change,
 * products, budgets with their items, stock and customer accounts. Each builder takes the
 * component through Paf(), empties its target list, reads rows through Le on the transaction
 * `registros_`, then marks most records valid or not with a check. The checks all pass through
 * NaoAlterado, which asks a stored procedure on the separate transaction `blocoVII_`. Company and
 * till come from the session in `dm_`, so both must be set before a builder runs. The small
 * functions at the top turn stored texts into the codes the registers carry.
 */
#include "pos/paf/registros.h"

#include "pos/core/texto.h"
#include "pos/paf/leitura.h"

#include <platform/db/dberror.h>
#include <platform/util/text.h>

#include <cmath>
#include <stdexcept>

namespace pos::paf {

using namespace leitura;

namespace {

std::string Trim(std::string_view s) { return util::Trim(std::string(s)); }

// Joins a date column and a time column into one moment: the whole days of the first plus the day
// fraction of the second. Day 45000 with a time of 0.5 gives 45000.5, noon of that day. A null
// time leaves midnight; a null date counts as day 0, so only the fraction remains.
TDateTime DataHora(Query& q, const char* data, const char* hora) {
    TDateTime d = q.FieldByName(data).IsNull() ? 0 : std::floor(q.FieldByName(data).AsDateTime());
    if (!q.FieldByName(hora).IsNull()) {
        const TDateTime h = q.FieldByName(hora).AsDateTime();
        // Only the fraction is added, so a time column that also holds a day doesn't shift the
        // date.
        d += h - std::floor(h);
    }
    return d;
}

}  // namespace

// Compares after trimming, so blanks around the stored text don't matter, but case and spelling
// must match exactly. A text outside the three gives "", and MontaA2_MeiosPagamento still writes
// the record with that empty type.
std::string TipoDocumentoA2(std::string_view tipoDocumento) {
    const std::string t = Trim(tipoDocumento);
    if (t == "CUPOM FISCAL") return "1";
    if (t == "COMP.NAO FISCAL") return "2";
    if (t == "NOTA FISCAL") return "3";
    return "";
}

// The service flag wins over the group type: "S" with "TRI" gives "S", not "T". Without the flag
// the type decides, and an unlisted type gives "".
std::string SituacaoP2(std::string_view icmsServico, std::string_view tipoGrp) {
    if (Trim(icmsServico) == "S") return "S";
    const std::string t = Trim(tipoGrp);
    if (t == "TRI") return "T";
    if (t == "ISE") return "I";
    if (t == "ST") return "F";
    if (t == "NT") return "N";
    return "";
}

// Budget items carry no service flag in their query, so a service is told by the group type "SER",
// which SituacaoP2 doesn't know. The remaining types share its mapping, so a change there also
// changes D3 and D4.
std::string SituacaoD3(std::string_view tipoGrp) {
    if (Trim(tipoGrp) == "SER") return "S";
    return SituacaoP2("", tipoGrp);
}

// Pads on the left with zeros to 13 characters: "123" becomes "0000000000123". A longer sequence
// is kept whole, never cut.
std::string NumeroDAV(std::string_view sequencia) {
    std::string s(sequencia);
    if (s.size() < 13) s.insert(0, 13 - s.size(), '0');
    return s;
}

// Turns "12, 7" into {12, 7}, keeping order and duplicates. A blank list gives an empty vector,
// which MontaE_Estoque takes as no filter, while one bad entry refuses the whole list.
std::vector<int> CodigosProdutos(std::string_view lista) {
    std::vector<int> codigos;
    if (Trim(lista).empty()) return codigos;
    for (const std::string& parte : util::SplitString(lista, ",")) {
        const std::string c = Trim(parte);
        // Nine digits at most keep the value within 999999999, which fits a 32-bit int, so the
        // stoi below can't overflow. Allowing digits only also refuses signs and inner blanks,
        // which stoi alone would partly accept.
        if (c.empty() || c.size() > 9 || c.find_first_not_of("0123456789") != std::string::npos)
            throw std::invalid_argument("Código de produto inválido na lista: " + c);
        codigos.push_back(std::stoi(c));
    }
    return codigos;
}

TdmRegistrosdoPaf::TdmRegistrosdoPaf(ContextoJanelas& dm) : dm_(dm) {}
TdmRegistrosdoPaf::~TdmRegistrosdoPaf() = default;

// Gives the component or raises. Every builder calls it first, so a missing component stops it
// before any list is emptied or any query runs.
fiscal::paf::TOrviPAF& TdmRegistrosdoPaf::Paf() {
    if (!PAF) throw std::logic_error("TdmRegistrosdoPaf: sem componente PAF");
    return *PAF;
}

// Runs one check and answers true only when the first row has "N" in ALTERADO. Values are bound by
// position, so their order must follow the placeholders in the SQL, whatever these are called. The
// transaction is made at the first check and reused by the later ones, each check committing its
// own scope.
bool TdmRegistrosdoPaf::NaoAlterado(const std::string& sql, const std::vector<Value>& valores) {
    if (!blocoVII_) blocoVII_ = std::make_unique<Transaction>(dm_.IBDatabaseServer());
    TransactionScope scope(*blocoVII_);
    Query q(dm_.IBDatabaseServer(), *blocoVII_);
    q.SetSQL(sql);
    for (std::size_t i = 0; i < valores.size(); ++i) q.Params(i).SetValue(valores[i]);
    q.Open();
    // No row at all counts as altered, as does any answer but "N", so a doubtful record is marked
    // invalid rather than valid.
    const bool naoAlterado = !q.Eof() && Trim(q.FieldByName("ALTERADO").AsString()) == "N";
    q.Close();
    scope.Commit();
    return naoAlterado;
}

// The arguments come as code, company, till, but the procedure takes company, till, code; the
// value list does the reordering. True means unaltered, in spite of the name, and goes straight
// into RegistroValido.
bool TdmRegistrosdoPaf::Verifica_Alteracao_A2(int codigo, int codEmp, int codCaixa) {
    return NaoAlterado("select * from SP_VERIFICA_ALTERACAO_A2(:CODEMP, :CODCAI, :COD );", {codEmp, codCaixa, codigo});
}
bool TdmRegistrosdoPaf::Verifica_Alteracao_H2(int coo, int codEmp, int codCaixa) {
    return NaoAlterado("select * from SP_VERIFICA_ALTERACAO_H2(:CODEMP, :CODCAI, :COD );", {codEmp, codCaixa, coo});
}
// True means the product is unaltered; MontaP2_Produtos uses the answer directly as validity.
bool TdmRegistrosdoPaf::Verifica_prod_alterado(int codPro) {
    return NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_PRO( :CODPRO )", {codPro});
}
bool TdmRegistrosdoPaf::Empresa_Valido(int codEmp) {
    return NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_ALTERACA_EMPRESA( :CODEMP )", {codEmp});
}
// Calls the same procedure as Registro_E1_InclusaoExclusao, told apart by the first value: "U"
// here with a product in third place, "DI" there with the till.
bool TdmRegistrosdoPaf::Registro_E2_valido(int codEmp, int codPro) {
    return NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_PRO_ESTOQUE( :DI, :CODEMP, :CODPRO )", {"U", codEmp, codPro});
}
bool TdmRegistrosdoPaf::Registro_E3_Valido(int codEmp, int codCaixa) {
    return NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_ALTERACAO_E3( :CODEMP, :CODCAI )", {codEmp, codCaixa});
}
// Here the till comes before the company, the reverse of the A2, H2 and E3 checks. Since binding
// is by position, swapping the two would ask about another till without any error.
bool TdmRegistrosdoPaf::Verifica_Alteracao_D2(int codOrcamento) {
    return NaoAlterado("select ALTERADO from SP_VERIFICA_ALTERACAO_D2( :COD_CAI, :COD_EMP, :COD_ORC )",
                       {dm_.sessao.CodCaixa, dm_.sessao.CodEmp, codOrcamento});
}
bool TdmRegistrosdoPaf::Verifica_alteracao_D3(int codigo, int ordem) {
    return NaoAlterado("select ALTERADO from SP_VERIFICA_ALTERACAO_D3( :CODIGO, :ORDEM )", {codigo, ordem});
}
// The negation turns the sense round: this and the other inclusion/exclusion checks answer true
// when something was included or excluded. A procedure that returns no row therefore also reports
// a change.
bool TdmRegistrosdoPaf::VerificaIncExc_D1(TDateTime inicio, TDateTime fim) {
    return !NaoAlterado("select ALTERADO from SP_VERIFICA_INCEXC_D1( :D1, :D2 )",
                        {Value::Date(inicio), Value::Date(fim)});
}
bool TdmRegistrosdoPaf::VerificaIncExc_H2(TDateTime inicio, TDateTime fim) {
    return !NaoAlterado("select ALTERADO from SP_VERIFICA_INCEXC_H2( :D1, :D2 )",
                        {Value::Date(inicio), Value::Date(fim)});
}
bool TdmRegistrosdoPaf::Registro_E1_InclusaoExclusao(int codEmp, int codCaixa) {
    return !NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_PRO_ESTOQUE( :DI, :CODEMP, :CODCAI )",
                        {"DI", codEmp, codCaixa});
}
bool TdmRegistrosdoPaf::Verifica_IncExc_P1() { return !NaoAlterado("SELECT ALTERADO FROM SP_VERIFICA_INCEXC_P1", {}); }
bool TdmRegistrosdoPaf::Verifica_IncExc_R01(TDateTime inicio, TDateTime fim) {
    return !NaoAlterado("select ALTERADO from SP_VERIFICA_INCEXC_R01( :D1, :D2 )",
                        {Value::Date(inicio), Value::Date(fim)});
}

// True as soon as one block reports an inclusion or exclusion; the checks after it are then not
// run. The period applies to R01, D1 and H2, while the stock check uses the session's company and
// till and the product check takes no argument.
bool TdmRegistrosdoPaf::Verifica_IncExc_U1(TDateTime inicio, TDateTime fim) {
    return Verifica_IncExc_R01(inicio, fim) || VerificaIncExc_D1(inicio, fim) || VerificaIncExc_H2(inicio, fim) ||
           Registro_E1_InclusaoExclusao(dm_.sessao.CodEmp, dm_.sessao.CodCaixa) || Verifica_IncExc_P1();
}

// Every builder reads on the module's own read-only transaction; the checks
// run on another one between its rows, so a builder holds its rows first.
namespace {

// Runs one query and hands each row to `porLinha`, creating the transaction at first use. The
// callback works while the query is open and the scope uncommitted, so it should only copy fields;
// further reads on the same transaction belong after Le returns. Parameters are bound by name, so
// unlike in NaoAlterado their order is free. If the callback raises, the commit is skipped but
// whatever it already stored stays.
template <class F> void Le(ContextoJanelas& dm, std::unique_ptr<Transaction>& t, const std::string& sql, F&& porLinha,
                           const std::vector<std::pair<const char*, Value>>& params = {}) {
    if (!t) t = std::make_unique<Transaction>(dm.IBDatabaseServer(), platform::db::Isolation::ReadOnlyCommitted);
    TransactionScope scope(*t);
    Query q(dm.IBDatabaseServer(), *t);
    q.SetSQL(sql);
    for (const auto& [nome, v] : params) q.ParamByName(nome).SetValue(v);
    q.Open();
    for (; !q.Eof(); q.Next()) porLinha(q);
    q.Close();
    scope.Commit();
}

// The printer identity of a till, as H2, D2 and E3 need it.
struct EcfCaixa {
    std::string NUM_FAB, MF_ADICIONAL, TIPO_ECF, MARCA_ECF, MODELO_ECF;
};

// The query must select all five R01_ columns under these names. The values fill EcfCaixa by
// position, so a change to the order of its fields has to be made here too.
EcfCaixa LeEcf(Query& q) {
    return {Texto(q, "R01_NUMERO_SERIE"), Trim(Texto(q, "R01_MF_ADICIONAL")),
            Texto(q, "R01_TIPO_ECF"), Texto(q, "R01_MARCA_ECF"), Texto(q, "R01_MODELO_ECF")};
}

}  // namespace

// One record for each payment of the session's till in the period, both end dates included.
void TdmRegistrosdoPaf::MontaA2_MeiosPagamento(TDateTime inicio, TDateTime fim) {
    auto& lista = Paf().PAF_A.RegistroA2;
    lista.Clear();
    // `codigo` is held only to ask the check about the row; it isn't written to the record.
    struct Linha {
        int codigo;
        TDateTime data;
        std::string meio, tipo;
        Currency valor;
    };
    std::vector<Linha> linhas;
    Le(dm_, registros_,
       "SELECT CODIGO, DATA, MEIO_PAGAMENTO, VALOR_PAGO, TIPO_DOCUMENTO FROM MEIOS_PAGAMENTOS_ECF WHERE COD_CAI = "
       ":COD_CAI AND COD_EMP = :COD_EMP AND DATA BETWEEN :D1 AND :D2 ORDER BY DATA, CODIGO",
       [&](Query& q) {
           // The values follow the order of the fields in Linha, not that of the SELECT: the
           // document type comes before the amount.
           linhas.push_back({q.FieldByName("CODIGO").AsInteger(), q.FieldByName("DATA").AsDateTime(),
                             Texto(q, "MEIO_PAGAMENTO"), Texto(q, "TIPO_DOCUMENTO"),
                             q.FieldByName("VALOR_PAGO").AsCurrency()});
       },
       {{"COD_CAI", dm_.sessao.CodCaixa}, {"COD_EMP", dm_.sessao.CodEmp}, {"D1", Value::Date(inicio)},
        {"D2", Value::Date(fim)}});
    for (const Linha& l : linhas) {
        auto* a = lista.New();
        a->DT = l.data;
        a->MEIO_PGTO = l.meio;
        a->VL = l.valor;
        a->TIPO_DOC = TipoDocumentoA2(l.tipo);
        a->RegistroValido = Verifica_Alteracao_A2(l.codigo, dm_.sessao.CodEmp, dm_.sessao.CodCaixa);
    }
}

// Rows are copied into whole records first, then added to the component and checked. The inner
// join to CAIXA leaves out a row whose till isn't registered, whereas the budgets in
// MontaRegistrosD keep theirs.
void TdmRegistrosdoPaf::MontaRegistrosH2(TDateTime inicio, TDateTime fim) {
    auto& h = Paf().PAF_H;
    h.LimpaRegistros();
    std::vector<fiscal::paf::TRegistroH2> linhas;
    Le(dm_, registros_,
       "SELECT T.*, C.R01_NUMERO_SERIE, C.R01_MF_ADICIONAL, C.R01_TIPO_ECF, C.R01_MARCA_ECF, C.R01_MODELO_ECF FROM "
       "TROCO_CARTAO_H2 T INNER JOIN CAIXA C ON (C.COD_CAI = T.COD_CAI AND C.COD_EMP = T.COD_EMP) WHERE T.COD_CAI = "
       ":COD_CAI AND T.COD_EMP = :COD_EMP AND T.DATA BETWEEN :D1 AND :D2 ORDER BY T.DATA, T.COO",
       [&](Query& q) {
           fiscal::paf::TRegistroH2 r;
           const EcfCaixa e = LeEcf(q);
           r.CNPJ_CRED_CARTAO = Texto(q, "CNPJ_CRED");
           r.NUM_FAB = e.NUM_FAB;
           r.MF_ADICIONAL = e.MF_ADICIONAL;
           r.TIPO_ECF = e.TIPO_ECF;
           r.MARCA_ECF = e.MARCA_ECF;
           r.MODELO_ECF = e.MODELO_ECF;
           r.COO = q.FieldByName("COO").AsInteger();
           r.CCF = q.FieldByName("CCF").AsInteger();
           r.VLR_TROCO = q.FieldByName("VALOR").AsCurrency();
           r.DT_TROCO = q.FieldByName("DATA").AsDateTime();
           r.CPF = Texto(q, "CPF");
           // atoi gives 0 for an empty or non-numeric title where stoi would raise and stop the
           // whole block.
           r.Titulo = std::atoi(Trim(Texto(q, "TITULO")).c_str());
           linhas.push_back(r);
       },
       {{"COD_CAI", dm_.sessao.CodCaixa}, {"COD_EMP", dm_.sessao.CodEmp}, {"D1", Value::Date(inicio)},
        {"D2", Value::Date(fim)}});
    for (const auto& l : linhas) {
        auto* r = h.RegistroH2.New();
        *r = l;
        // The check is keyed by COO, so two rows of this till with the same COO are asked about
        // with the same arguments.
        r->RegistroValido = Verifica_Alteracao_H2(l.COO, dm_.sessao.CodEmp, dm_.sessao.CodCaixa);
    }
}

// Writes two records per product, first at VALOR_PRO and then at PRECO_PRAZO_PRO, alike in
// everything else. A product at 10.00 and 12.00 gives one line of each price. There is no period
// or company filter: the whole PRODUTO table is read.
void TdmRegistrosdoPaf::MontaP2_Produtos() {
    auto& lista = Paf().PAF_P.RegistroP2;
    lista.Clear();
    struct Linha {
        int cod;
        fiscal::paf::TRegistroP2 r;
        Currency prazo;
    };
    std::vector<Linha> linhas;
    // Only database errors are held back here; others go on to the caller. If the first read
    // fails, the list stays empty, since it was cleared before.
    try {
        Le(dm_, registros_,
           "SELECT P.COD_PRO, P.NOME_PRO, P.TIPO_PRODUCAO, P.VALOR_PRO, P.PRECO_PRAZO_PRO, P.CODIGO_BARRA_PRO, "
           "G.TIPO_GRP, G.ALIQUOTA_GRP, U.DESCRICAO, G.ICMS_SERVICO_GRP FROM PRODUTO P LEFT JOIN UNIDADE_MEDIDA U ON "
           "(U.CODIGO = P.CODIGO_UNIDADE_SAIDA) LEFT JOIN GRUPO_ICMS G ON (G.COD_GRP = P.ICMS_CF_EST) ORDER BY "
           "P.COD_PRO",
           [&](Query& q) {
               Linha l;
               l.cod = q.FieldByName("COD_PRO").AsInteger();
               l.r.COD_MERC_SERV = Texto(q, "CODIGO_BARRA_PRO");
               l.r.DESC_MERC_SERV = Texto(q, "NOME_PRO");
               l.r.UN_MED = Texto(q, "DESCRICAO");
               l.r.IAT = "T";
               l.r.IPPT = Texto(q, "TIPO_PRODUCAO");
               l.r.ST = SituacaoP2(Texto(q, "ICMS_SERVICO_GRP"), Texto(q, "TIPO_GRP"));
               l.r.ALIQ = Moeda(q, "ALIQUOTA_GRP");
               l.r.VL_UNIT = Moeda(q, "VALOR_PRO");
               // A null term price becomes a default Currency, so the second record is written all
               // the same.
               l.prazo = q.FieldByName("PRECO_PRAZO_PRO").IsNull() ? Currency()
                                                                   : q.FieldByName("PRECO_PRAZO_PRO").AsCurrency();
               linhas.push_back(l);
           });
        for (const Linha& l : linhas) {
            // Asked before either record is added, so a check that raises never leaves a product
            // with only one of its two lines. The company check runs again for each unaltered
            // product and, when it fails, makes every product invalid.
            const bool valido = Verifica_prod_alterado(l.cod) && Empresa_Valido(dm_.sessao.CodEmp);
            auto* a = lista.New();
            *a = l.r;
            a->RegistroValido = valido;
            auto* b = lista.New();
            *b = l.r;
            b->VL_UNIT = l.prazo;
            b->RegistroValido = valido;
        }
    } catch (const platform::db::DbError&) {
        // The block stays as far as it got; the file goes on without a message.
    }
}

// Works in two stages: all D2 headers of the period first, then for each budget its D3 items, its
// D4 log lines and the checks. The second stage needs queries of its own on the same transaction,
// so it can't run inside the header callback.
void TdmRegistrosdoPaf::MontaRegistrosD(TDateTime inicio, TDateTime fim) {
    auto& lista = Paf().PAF_D.RegistroD2;
    lista.Clear();
    struct Orc {
        int codigo;
        // Points into the component's list while more headers are still being added, so this
        // relies on New not moving the records already there.
        fiscal::paf::TRegistroD2* d2;
    };
    std::vector<Orc> orcamentos;
    Le(dm_, registros_,
       "SELECT O.CODIGO, O.SEQUENCIA_DAV, O.DATA, O.TOTAL, O.COO, O.COO_VENDA, C.R01_NUMERO_SERIE, "
       "C.R01_MF_ADICIONAL, C.R01_TIPO_ECF, C.R01_MARCA_ECF, C.R01_MODELO_ECF, CL.NOME_CLI, CL.CNPJ_CLI FROM "
       "ORCAMENTO O LEFT JOIN CAIXA C ON (C.COD_CAI = O.COD_CAI AND C.COD_EMP = O.COD_EMP) LEFT JOIN CLIENTE CL ON "
       "(CL.COD_CLI = O.COD_CLI) WHERE O.DATA BETWEEN :D1 AND :D2 AND O.COD_EMP = :COD_EMP ORDER BY O.CODIGO",
       [&](Query& q) {
           auto* d = lista.New();
           d->COO = std::to_string(Inteiro(q, "COO"));
           d->NUM_DAV = NumeroDAV(Texto(q, "SEQUENCIA_DAV"));
           d->DT_DAV = q.FieldByName("DATA").AsDateTime();
           d->TIT_DAV = "Orcamento";
           d->VLT_DAV = Moeda(q, "TOTAL");
           d->COO_DFV =
               std::to_string(Inteiro(q, "COO_VENDA"));
           // The printer fields are filled only when at least one of the two COO numbers isn't
           // zero. COO 0 with COO_VENDA 152 fills them; 0 and 0 leaves them as New made them.
           if (d->COO != "0" || d->COO_DFV != "0") {
               const EcfCaixa e = LeEcf(q);
               d->NUM_FAB = e.NUM_FAB;
               d->MF_ADICIONAL = e.MF_ADICIONAL;
               d->TIPO_ECF = e.TIPO_ECF;
               d->MARCA_ECF = e.MARCA_ECF;
               d->MODELO_ECF = e.MODELO_ECF;
               d->NUMERO_ECF = std::to_string(dm_.sessao.CodCaixa);
           }
           d->NOME_CLIENTE = Texto(q, "NOME_CLI");
           d->CPF_CNPJ = SemMascara(Texto(q, "CNPJ_CLI"));
           orcamentos.push_back({q.FieldByName("CODIGO").AsInteger(), d});
       },
       {{"D1", Value::Date(inicio)}, {"D2", Value::Date(fim)}, {"COD_EMP", dm_.sessao.CodEmp}});

    // Item fields shared by D3 and D4. VALOR is the unit price the budget
    // form writes; the line total is price x quantity.
    auto item = [](Query& q, fiscal::paf::TRegistroD_Base& b) {
        b.COD_ITEM = Texto(q, "CODIGO_BARRA_PRO");
        b.DESC_ITEM = Texto(q, "NOME_PRO");
        b.QTDE_ITEM = Moeda(q, "QUANT");
        b.UNI_ITEM = Texto(q, "DESCRICAO");
        b.VL_UNIT = Moeda(q, "VALOR");
        b.VL_DESCTO = Moeda(q, "DESCONTO");
        b.VL_ACRES = Currency();
        // Rounded half to even at two places: 1.25 x 0.5 = 0.625 gives 0.62, not 0.63. The
        // discount stays in its own field and isn't taken off here.
        b.VL_TOTAL = (b.VL_UNIT * b.QTDE_ITEM).RoundHalfEven(2);
        b.SIT_TRIB = SituacaoD3(Texto(q, "TIPO_GRP"));
        b.ALIQ = Moeda(q, "ALIQUOTA_GRP");
        // Only the value 1 marks a cancelled item; null and any other number give "N".
        b.IND_CANC = (!q.FieldByName("CANCELADO").IsNull() && q.FieldByName("CANCELADO").AsInteger() == 1) ? "S" : "N";
        b.DEC_QTDE_ITEM = 3;
        b.DEC_VL_UNIT = 2;
    };
    // Shared by the item and log queries, so both tables need COD_PRO, CODIGO and ORDEM. The text
    // starts with a blank because it is appended directly to the table name, and gives that table
    // the alias I.
    const std::string junta =
        " I INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON (U.CODIGO = "
        "P.CODIGO_UNIDADE_SAIDA) LEFT JOIN GRUPO_ICMS G ON (G.COD_GRP = P.ICMS_CF_EST) WHERE I.CODIGO = :CODIGO "
        "ORDER BY I.ORDEM";
    for (const Orc& o : orcamentos) {
        // Runs parallel to the D3 list: entry i is the ORDEM of item i. This holds because the
        // header is new, its D3 list starts empty, and each row adds one entry to both.
        std::vector<int> ordens;
        Le(dm_, registros_,
           "SELECT I.*, P.CODIGO_BARRA_PRO, P.NOME_PRO, U.DESCRICAO, G.TIPO_GRP, G.ALIQUOTA_GRP FROM ITENS_ORCAMENTO" +
               junta,
           [&](Query& q) {
               auto* d3 = o.d2->RegistroD3.New();
               item(q, *d3);
               d3->DT_INCLUSAO = Data(q, "DATA_INCLUSAO");
               d3->NUM_ITEM = q.FieldByName("ORDEM").AsInteger();
               ordens.push_back(d3->NUM_ITEM);
           },
           {{"CODIGO", o.codigo}});
        // Done after Le has finished, so that the checks don't run between the item rows.
        for (std::size_t i = 0; i < ordens.size(); ++i)
            o.d2->RegistroD3.Items(static_cast<int>(i))->RegistroValido = Verifica_alteracao_D3(o.codigo, ordens[i]);
        Le(dm_, registros_,
           "SELECT I.*, P.CODIGO_BARRA_PRO, P.NOME_PRO, U.DESCRICAO, G.TIPO_GRP, G.ALIQUOTA_GRP FROM "
           "ITENS_ORCAMENTO_LOG" +
               junta,
           [&](Query& q) {
               auto* d4 = o.d2->RegistroD4.New();
               item(q, *d4);
               // Copied from the header, so the log line carries the number already padded to 13.
               d4->NUM_DAV = o.d2->NUM_DAV;
               d4->DT_ALT = DataHora(q, "DATA_ALT", "HORA_ALT");
               d4->TIP_ALT = Texto(q, "TIPO");
               // Log lines have no check of their own and are marked valid outright.
               d4->RegistroValido = true;
           },
           {{"CODIGO", o.codigo}});
        o.d2->RegistroValido = Verifica_Alteracao_D2(o.codigo);
    }
}

// Fills the single E3 record with the moment of the last stock update and the till's printer, then
// one E2 record per stock row. The list is parsed first, so an invalid code raises before E3 or E2
// is touched.
void TdmRegistrosdoPaf::MontaE_Estoque(const std::string& produtos) {
    auto& e = Paf().PAF_E;
    const std::vector<int> codigos = CodigosProdutos(produtos);
    Le(dm_, registros_,
       "SELECT P.DATA_ATUALIZACAO_ESTOQUE, P.HORA_ATUALIZACAO_ESTOQUE, C.R01_NUMERO_SERIE, C.R01_MF_ADICIONAL, "
       "C.R01_TIPO_ECF, C.R01_MARCA_ECF, C.R01_MODELO_ECF FROM PARAMETROS P LEFT JOIN CAIXA C ON (C.COD_EMP = "
       "P.COD_EMP AND C.COD_CAI = :COD_CAI) WHERE P.COD_EMP = :COD_EMP",
       [&](Query& q) {
           const EcfCaixa c = LeEcf(q);
           e.RegistroE3.DT_EST = DataHora(q, "DATA_ATUALIZACAO_ESTOQUE", "HORA_ATUALIZACAO_ESTOQUE");
           e.RegistroE3.NUM_FAB = c.NUM_FAB;
           e.RegistroE3.MF_ADICIONAL = c.MF_ADICIONAL;
           e.RegistroE3.TIPO_ECF = c.TIPO_ECF;
           e.RegistroE3.MARCA_ECF = c.MARCA_ECF;
           e.RegistroE3.MODELO_ECF = c.MODELO_ECF;
       },
       {{"COD_CAI", dm_.sessao.CodCaixa}, {"COD_EMP", dm_.sessao.CodEmp}});
    // Runs even when the query gave no row; the other E3 fields then keep what they held before.
    e.RegistroE3.RegistroValido = Registro_E3_Valido(dm_.sessao.CodEmp, dm_.sessao.CodCaixa);

    e.RegistroE2.Clear();
    std::string sql =
        "SELECT E.COD_PRO, E.ESTOQUE_INICIAL, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, U.DESCRICAO FROM ESTOQUE E INNER JOIN "
        "PRODUTO P ON (P.COD_PRO = E.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON (U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE "
        "E.COD_EMP = :COD_EMP";
    std::vector<std::pair<const char*, Value>> params{{"COD_EMP", dm_.sessao.CodEmp}};
    // Each code of the list is a parameter of its own.
    static const std::vector<std::string> nomes = [] {
        // The names P0 to P999 are built once and never changed. They must outlive the query
        // because `params` keeps only pointers to their characters.
        std::vector<std::string> n;
        for (int i = 0; i < 1000; ++i) n.push_back("P" + std::to_string(i));
        return n;
    }();
    // More than 1000 codes would run past the prepared names. By this point E3 is already filled
    // and E2 emptied.
    if (codigos.size() > nomes.size()) throw std::invalid_argument("Lista de produtos longa demais");
    if (!codigos.empty()) {
        sql += " AND E.COD_PRO IN (";
        // Codes {5, 9} add " AND E.COD_PRO IN (:P0, :P1)". The codes travel as values, and only
        // the fixed names enter the SQL text.
        for (std::size_t i = 0; i < codigos.size(); ++i) {
            sql += (i ? ", :" : ":") + nomes[i];
            params.push_back({nomes[i].c_str(), codigos[i]});
        }
        sql += ")";
    }
    // A product held in several stock locations gives one E2 record per location; the quantities
    // aren't added up.
    sql += " ORDER BY E.COD_PRO, E.CODIGO_LOCAL_ESTOQUE";
    std::vector<std::pair<int, fiscal::paf::TRegistroE2>> linhas;
    Le(dm_, registros_, sql,
       [&](Query& q) {
           fiscal::paf::TRegistroE2 r;
           r.COD_MERC = Texto(q, "CODIGO_BARRA_PRO");
           r.DESC_MERC = Texto(q, "DESC_CUPOM");
           r.UN_MED = Texto(q, "DESCRICAO");
           r.QTDE_EST =
               Moeda(q, "ESTOQUE_INICIAL");
           linhas.push_back({q.FieldByName("COD_PRO").AsInteger(), r});
       },
       params);
    for (const auto& [cod, r] : linhas) {
        auto* e2 = e.RegistroE2.New();
        *e2 = r;
        e2->RegistroValido = Registro_E2_valido(dm_.sessao.CodEmp, cod);
    }
}

// Writes one S2 record per customer account opened in the period, then the S3 items of the open
// ones. Records in this block get no validity check.
void TdmRegistrosdoPaf::MontaRegistrosS(TDateTime inicio, TDateTime fim) {
    auto& s = Paf().PAF_S;
    s.RegistroS2.Clear();
    // Without a connection the block is left empty and nothing is raised; the list is cleared
    // before this so that no old accounts remain.
    if (!dm_.Conectado()) return;
    struct Conta {
        int codigo;
        bool aberta;
        // Held across later calls to New, with the same reliance on records staying in place as in
        // MontaRegistrosD.
        fiscal::paf::TRegistroS2* s2;
    };
    std::vector<Conta> contas;
    Le(dm_, registros_,
       "SELECT M.CODIGO, M.STATUS, M.DATA_ABERTURA, M.HORA_ABERTURA, M.TOTAL, M.COO, M.COO_VENDA, C.R01_NUMERO_SERIE, "
       "C.R01_CNPJ_USUARIO FROM CONTA_CLIENTE M LEFT JOIN CAIXA C ON (C.COD_CAI = :COD_CAI AND C.COD_EMP = M.COD_EMP) "
       "WHERE M.COD_EMP = :COD_EMP AND M.DATA_ABERTURA BETWEEN :D1 AND :D2 ORDER BY M.CODIGO",
       [&](Query& q) {
           auto* r = s.RegistroS2.New();
           const std::string serie = Texto(q, "R01_NUMERO_SERIE");
           const int status = Inteiro(q, "STATUS");
           r->CNPJ = Texto(q, "R01_CNPJ_USUARIO");
           r->DT_ABER = DataHora(q, "DATA_ABERTURA", "HORA_ABERTURA");
           // Status 1 to 3 shows as "F" and everything else as "A". The flag stored for the item
           // pass is narrower: only status 0 counts as open there.
           r->SITU = (status >= 1 && status <= 3) ? "F" : "A";
           r->VL_TOT = Moeda(q, "TOTAL");
           // Each COO goes with the printer's serial number or both stay empty, so a serial never
           // appears without its coupon. The serial is that of the session's till, since the join
           // takes the till from the parameter and not from the account.
           const bool temCoo = !q.FieldByName("COO").IsNull();
           r->COO_CM = temCoo ? q.FieldByName("COO").AsString() : "";
           r->NUM_FAB_CM = temCoo ? serie : "";
           const bool temVenda = !q.FieldByName("COO_VENDA").IsNull();
           r->COO = temVenda ? q.FieldByName("COO_VENDA").AsString() : "";
           r->NUM_FAB = temVenda ? serie : "";
           contas.push_back({q.FieldByName("CODIGO").AsInteger(), status == 0, r});
       },
       {{"COD_CAI", dm_.sessao.CodCaixa}, {"COD_EMP", dm_.sessao.CodEmp}, {"D1", Value::Date(inicio)},
        {"D2", Value::Date(fim)}});
    for (const Conta& c : contas) {
        if (!c.aberta) continue;
        // One query per open account, after the header read has been committed, on the same
        // transaction. An item whose product no longer exists is left out by the inner join.
        Le(dm_, registros_,
           "SELECT I.QUANT, I.VALOR, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, U.DESCRICAO FROM ITENS_CONTA_CLIENTE I INNER "
           "JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON (U.CODIGO = "
           "P.CODIGO_UNIDADE_SAIDA) WHERE I.CODIGO = :CODIGO ORDER BY I.ORDEM",
           [&](Query& q) {
               auto* i = c.s2->RegistroS3.New();
               i->COD_ITEM = Texto(q, "CODIGO_BARRA_PRO");
               i->DESC_ITEM = Texto(q, "DESC_CUPOM");
               i->UNI_ITEM = Texto(q, "DESCRICAO");
               i->VL_UNIT = Moeda(q, "VALOR");
               i->QTDE_ITEM = Moeda(q, "QUANT");
           },
           {{"CODIGO", c.codigo}});
    }
}

}  // namespace pos::paf
