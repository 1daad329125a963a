/*
 * Generates the SPED Fiscal text file of one company and period from the database. GeraSped
 * creates an Execucao, which holds the transaction, the open queries and the running totals, and
 * then runs the blocks in order; Bloco_0 starts the writer, opens the queries and collects the
 * gaps that forbid a file. Later blocks depend on what earlier ones left in run_, so their order
 * matters. A failure cancels the writer, closes the queries and rolls back before the exception
 * goes on. The inventory is made beforehand by GeraInventarioSped and handed over with
 * UsaInventario.
 */
#include "backoffice/fiscal/efd_fiscal_run.h"

#include <common/nota_calculo.h>

#include <backoffice/base/liga.h>
#include <fiscal/sped/leiautes.h>

#include <common/text_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdio>

namespace backoffice::fiscal {

namespace pdb = platform::db;
using platform::sys::Currency;
using platform::sys::TDateTime;
using platform::util::Trim;

namespace {

// The module constructed last, or null. It is not owned: the constructor sets it and the
// destructor takes it away.
TdmEFDFiscal* gInstancia = nullptr;

// Becomes the what() text of EEFDFiscalDados: a heading, then one line for each gap, so a single
// message shows them all.
std::string Junta(const std::vector<std::string>& linhas) {
    std::string s = "Dados obrigatórios do SPED ausentes:";
    for (const auto& l : linhas) s += "\n" + l;
    return s;
}

// The invoices of the products and units lists (the block C invoices also take "55").
constexpr const char* kModelosNota = "('01', '02', '06', '21', '22')";

// Codes of the products the file lists: the inventory, the period's invoices
// and, unless profile C, its purchases and its sales.
std::string ProdutosDoPeriodo(bool perfilC) {
    // UNION drops repeated codes, so a product that was counted, bought and sold appears once, and
    // joining this list to PRODUTO gives one row per product. The units and products queries both
    // build on it, which keeps registers 0190 and 0200 on the same set of products.
    std::string s =
        "SELECT COD_PRO FROM ITENS_INVENTARIO_ESTOQUE WHERE COD_INVENTARIO = :CODINV"
        " UNION SELECT I.COD_PRO FROM ITENS_NOTA_FISCAL I JOIN NOTA_FISCAL N ON N.COD_NF = I.COD_NF"
        " WHERE N.COD_EMP = :CODEMP AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.CANCELADA_NF = 'N'"
        " AND N.CODIFICACAO_FISCAL IN " +
        std::string(kModelosNota);
    // Profile C leaves out purchases and sales. For the others, a null cancel flag counts as not
    // cancelled through COALESCE, and a sale with a zero total adds no products.
    if (!perfilC)
        s += " UNION SELECT I.COD_PRO FROM ITENS_ENTRADA I JOIN ENTRADAS E ON E.COD_ENT = I.COD_ENT"
             " WHERE E.COD_EMP = :CODEMP AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN"
             " UNION SELECT IV.COD_PRO FROM ITENS_VENDA IV JOIN VENDAS V ON V.COD_VEN = IV.COD_VEN"
             " WHERE V.COD_EMP = :CODEMP AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND V.TOTAL_VEN > 0"
             " AND COALESCE(IV.CANCELADO, 0) = 0 AND COALESCE(V.CANCELADA_VEN, 0) = 0";
    return s;
}

}  // namespace

// The base class is initialised before linhas_, so Junta reads the lines before the move empties
// the parameter.
EEFDFiscalDados::EEFDFiscalDados(std::vector<std::string> linhas)
    : std::runtime_error(Junta(linhas)), linhas_(std::move(linhas)) {}

// ---- rules ----

efd::TOrviVersaoLeiauteSPEDFiscal CodVerDaVersao(int versaoEfd) {
    using V = efd::TOrviVersaoLeiauteSPEDFiscal;
    // The callers here check for 1 to 4 first, so the default row does not decide a layout for an
    // unset value; VersaoEfdDoPeriodo does that.
    switch (versaoEfd) {
    case 1: return V::vlVersao103;  // "004"
    case 2: return V::vlVersao104;  // "005"
    case 3: return V::vlVersao105;  // "006"
    case 4: return V::vlVersao108;  // "009"
    default: return V::vlVersao119;  // "020"
    }
}

namespace {

// The published validity of each layout (COD_VER "002" in 2009 ... "020" from 2026,
// dados/sped/efd-versions.tsv), newest first.
struct VigenciaEfd {
    // Year and month from whose first day the layout applies; it lasts until the start of the row
    // above it in the table.
    int ano, mes;
    efd::TOrviVersaoLeiauteSPEDFiscal versao;
};
using VEfd = efd::TOrviVersaoLeiauteSPEDFiscal;
// The order is relied on twice: VersaoEfdDoPeriodo takes the first row that has already started,
// and AvisoVersaoAlemDaTabela reads row 0 as the newest. A new layout therefore goes on top. 2012
// has two rows, July before January.
constexpr VigenciaEfd kVigenciasEfd[] = {
    {2026, 1, VEfd::vlVersao119}, {2025, 1, VEfd::vlVersao118}, {2024, 1, VEfd::vlVersao117},
    {2023, 1, VEfd::vlVersao116}, {2022, 1, VEfd::vlVersao115}, {2021, 1, VEfd::vlVersao114},
    {2020, 1, VEfd::vlVersao113}, {2019, 1, VEfd::vlVersao112}, {2018, 1, VEfd::vlVersao111},
    {2017, 1, VEfd::vlVersao110}, {2016, 1, VEfd::vlVersao109}, {2015, 1, VEfd::vlVersao108},
    {2014, 1, VEfd::vlVersao107}, {2013, 1, VEfd::vlVersao106}, {2012, 7, VEfd::vlVersao105},
    {2012, 1, VEfd::vlVersao104}, {2011, 1, VEfd::vlVersao103}, {2010, 1, VEfd::vlVersao102}};

}  // namespace

// The initial date alone decides. For 15/03/2012 the July 2012 row has not started yet and the
// January one has, so the result is vlVersao104. A date before 2010 matches no row and gives
// vlVersao101.
efd::TOrviVersaoLeiauteSPEDFiscal VersaoEfdDoPeriodo(TDateTime dataIni) {
    for (const VigenciaEfd& v : kVigenciasEfd)
        if (dataIni >= platform::sys::EncodeDate(v.ano, v.mes, 1)) return v.versao;
    return VEfd::vlVersao101;
}

std::string AvisoVersaoAlemDaTabela(TDateTime dataIni) {
    // The newest row is open: a period from the year after its start may already have a
    // later layout the program does not know.
    const VigenciaEfd& ultima = kVigenciasEfd[0];
    // With the newest row at 01/2026, a period starting in 12/2026 gets no notice and one starting
    // on 01/01/2027 does. The empty string means there is nothing to say.
    if (dataIni < platform::sys::EncodeDate(ultima.ano + 1, 1, 1)) return {};
    char desde[16];
    std::snprintf(desde, sizeof desde, "%02d/%04d", ultima.mes, ultima.ano);
    return "Leiaute " + efd::CodVerToStr(ultima.versao) + " gerado: é o último da tabela de leiautes do programa "
           "(vigente desde " + desde + "); confira se há leiaute mais novo para o período";
}

// The setting can raise the layout but not lower it. For a period in 2014 the table gives
// vlVersao107: setting 4 (vlVersao108) wins, while setting 2 (vlVersao104) is ignored. The
// comparison needs Ord to grow with the layout.
efd::TOrviVersaoLeiauteSPEDFiscal VersaoEfdGerada(TDateTime dataIni, int versaoEfd) {
    const auto periodo = VersaoEfdDoPeriodo(dataIni);
    // 0 ("Mais Novo") and values the setting does not offer choose nothing.
    if (versaoEfd < 1 || versaoEfd > 4) return periodo;
    const auto escolhida = CodVerDaVersao(versaoEfd);
    return efd::Ord(escolhida) > efd::Ord(periodo) ? escolhida : periodo;
}

// Anything but "B" or "C", an empty field included, counts as profile A, the one that leaves least
// out of the queries below.
efd::TOrviIndPerfil PerfilDe(std::string_view perfil) {
    const std::string p = Trim(perfil);
    if (p == "B") return efd::TOrviIndPerfil::pfPerfilB;
    if (p == "C") return efd::TOrviIndPerfil::pfPerfilC;
    return efd::TOrviIndPerfil::pfPerfilA;
}

// Registers 0200 and H010 both take their item code from here, so an inventory line names its
// product exactly as block 0 lists it. Changing the width in one place only would break that link.
std::string CodItem(std::string_view codPro) { return common::CompletaEsquerda(Trim(codPro), "8", "0"); }

// Company 3 with a period from 01/02/2024 gives "3SPEDFiscal_01022024.txt". The final date is not
// in the name, so two runs with the same start share one file name.
std::string NomeArquivoSped(int codEmp, TDateTime dataIni) {
    return std::to_string(codEmp) + "SPEDFiscal_" + platform::sys::FormatDateTime("ddmmyyyy", dataIni) + ".txt";
}

// Codes 2, 3 and 4 are told apart; the rest, an empty field included, means freight on the
// issuer's account.
efd::TOrviIndFrt IndFrtDaNota(std::string_view freteConta) {
    const std::string f = Trim(freteConta);
    if (f == "2") return efd::TOrviIndFrt::tfPorContaDestinatario;
    if (f == "3") return efd::TOrviIndFrt::tfPorContaTerceiros;
    if (f == "4") return efd::TOrviIndFrt::tfSemCobrancaFrete;
    return efd::TOrviIndFrt::tfPorContaEmitente;
}

// A two-character CST lacks the origin digit, so "60" becomes "060" with origin 0. Other lengths,
// such as a three-digit CSOSN, are returned as they came.
std::string CstNFCe(std::string_view cst) {
    const std::string c = Trim(cst);
    return c.size() == 2 ? "0" + c : std::string(cst);
}

// The length without its mask tells the kinds apart: the 11 digits of a CPF fall below 12, the 14
// of a CNPJ do not. The state registration goes along with a CNPJ only. When there is no document,
// out is left empty and the result is false.
bool DocumentoDoParticipante(std::string_view documento, std::string_view ie, DocumentoParticipante& out) {
    out = {};
    const std::string doc = Trim(common::RetiraMascara(documento));
    if (doc.empty()) return false;
    if (doc.size() < 12)
        out.cpf = doc;
    else {
        out.cnpj = doc;
        out.ie = common::RetiraMascara(ie);
    }
    return true;
}

// ---- inventory ----

InventarioSped GeraInventarioSped(pdb::Database& db, int codEmp, TDateTime dataEstoque, TDateTime dataInventario,
                                  bool zerados) {
    // One transaction covers both procedures, and Commit is reached only after the second has
    // succeeded. The inventory header is thus not committed without its items.
    pdb::Transaction tr(db);
    pdb::TransactionScope escopo(tr);
    auto r = pdb::QueryRow(tr, "SELECT CODIGO FROM SP_INSERT_INVENTARIO(:DATA, :CODEMP)",
                           {{"DATA", pdb::Value::Date(dataInventario)}, {"CODEMP", codEmp}});
    // The code links the header to the items the next procedure generates, so without it there is
    // nothing to continue with.
    if (!r || (*r)["CODIGO"].IsNull()) throw std::runtime_error("SP_INSERT_INVENTARIO não devolveu o código");
    InventarioSped inv{(*r)["CODIGO"].AsInteger(), dataEstoque, dataInventario};
    pdb::Query cmd(db, tr);
    cmd.SetSQL("execute procedure SP_GERA_INVENTARIO(  :COD_EMP, :DATA_ESTOQUE, :DATA_INV, :COD_INV,:ZERADO );");
    Liga(cmd, {{"COD_EMP", codEmp}, {"DATA_ESTOQUE", platform::db::Value::Date(dataEstoque)},
               {"DATA_INV", platform::db::Value::Date(dataInventario)}, {"COD_INV", inv.codigo},
               {"ZERADO", zerados ? "S" : "N"}});
    cmd.ExecSQL();
    escopo.Commit();
    return inv;
}

// ---- the data module ----

TdmEFDFiscal::TdmEFDFiscal() {
    // DataModuleCreate: the writer's design settings and its error handler.
    writer_.SetPath("./");
    writer_.SetDelimitador("|");
    writer_.SetTrimString(true);
    writer_.SetCurMascara("#0.00");
    // The handler captures this, which holds as long as the writer is a member and dies with the
    // module.
    writer_.SetOnError([this](const std::string& m) { OrviSPEDFiscal1Error(m); });
    // A module created later takes this place from an earlier one.
    gInstancia = this;
}

TdmEFDFiscal::~TdmEFDFiscal() {
    // Cleared only if it still points here: when a newer module has registered itself, destroying
    // the older one must not remove it.
    if (gInstancia == this) gInstancia = nullptr;
}

TdmEFDFiscal* TdmEFDFiscal::Instancia() { return gInstancia; }

// Call this before GeraSped if the file is to carry an inventory. The code decides whether Bloco_H
// writes any items and also feeds the units and products queries, so that counted products are
// listed in block 0.
void TdmEFDFiscal::UsaInventario(const InventarioSped& inv) {
    CodInventario = inv.codigo;
    data_inv_ini = inv.dataEstoque;
    data_inv_fim = inv.dataInventario;
}

// The writer reports through here without stopping the generation: the flag is set and the message
// goes to the progress list. The writer can call it outside a run, hence the test of run_.
void TdmEFDFiscal::OrviSPEDFiscal1Error(const std::string& msnError) {
    errogeracao_ = true;
    if (run_ && run_->progresso.linha) run_->progresso.linha(msnError, kIconeMensagem);
}

// Needs a run in progress, since run_ is used without a test. Both callbacks are optional;
// processa comes after the line so that the caller can show it at once.
void TdmEFDFiscal::Linha(const std::string& texto, int icone) {
    if (run_->progresso.linha) run_->progresso.linha(texto, icone);
    if (run_->progresso.processa) run_->progresso.processa();
}

void TdmEFDFiscal::Documento(const std::string& texto) { Linha(texto, kIconeDocumento); }

// Returns false when the company does not exist and true when the file was saved, even if messages
// about its content were listed. Other failures leave as exceptions.
bool TdmEFDFiscal::GeraSped(pdb::Database& db, int codEmp, TDateTime dataIni, TDateTime dataFim,
                            const ProgressoSped& progresso, const std::string& pasta) {
    // A non-null run_ is itself the sign of a run in progress. The progress callbacks may let the
    // user act in the middle of one, so a second call can really get here.
    if (run_) throw std::runtime_error("Uma geração do Sped Fiscal já está em andamento");
    errogeracao_ = false;
    run_ = std::make_unique<Execucao>(db, progresso, pasta);
    // Ends the run on each way out: normal return, company not found or exception. It is declared
    // outside the try, so run_ still exists while the catch block below uses it.
    struct Fim {
        std::unique_ptr<Execucao>& r;
        ~Fim() { r.reset(); }
    } fim{run_};
    try {
        EmpresaGerada = codEmp;
        run_->qEmpresa = run_->Abre(
            "SELECT * FROM EMPRESA WHERE COD_EMP = :CODEMP", codEmp, 0, 0);
        if (run_->qEmpresa->Eof()) {
            // Nothing has been started in the writer yet, so ending the transaction is enough
            // here.
            Linha("Empresa não encontrata", kIconeErro);
            run_->tr.Commit();
            return false;
        }
        writer_.SetTrimString(true);
        FDataIni = dataIni;
        FDataFim = dataFim;
        // The order is both that of the file and that of the data. Bloco_0 must come first,
        // because it starts the writer and opens the queries the others read; Bloco_E reads the
        // totals in run_->apuracao, so the blocks with documents have to be done by then.
        const std::pair<const char*, void (TdmEFDFiscal::*)()> etapas[] = {
            {"Processando Bloco 0", &TdmEFDFiscal::Bloco_0}, {"Processando Bloco C", &TdmEFDFiscal::Bloco_C},
            {"Processando Bloco D", &TdmEFDFiscal::Bloco_D}, {"Processando Bloco E", &TdmEFDFiscal::Bloco_E},
            {"Processando Bloco G", &TdmEFDFiscal::Bloco_G}, {"Processando Bloco H", &TdmEFDFiscal::Bloco_H},
            {"Processando Bloco 1", &TdmEFDFiscal::Bloco_1}};
        for (const auto& [texto, etapa] : etapas) {
            Linha(texto, kIconeEtapa);
            (this->*etapa)();
        }
        // Queries are closed before the transaction they belong to is committed.
        FechaTudo();
        run_->tr.Commit();
        // The database work is over by now, so a failure to save leaves no open transaction. The
        // checks that follow read the saved file by its name and must stay after this line; what
        // they find is listed but does not change the result.
        writer_.SaveFileTXT();
        // What the published layout requires and the database left empty.
        for (const auto& f : ::fiscal::sped::ObrigatoriosVazios(writer_.NomeArquivo(),
                                                                ::fiscal::sped::TArquivoEFD::IcmsIpi))
            Linha(::fiscal::sped::DescreveObrigatorioVazio(f), kIconeMensagem);
        // Items whose CFOP or CST the validation would refuse or the tax office question.
        for (const auto& i : ::fiscal::sped::IncoerenciasDosItens(writer_.NomeArquivo()))
            Linha(::fiscal::sped::DescreveIncoerencia(i), kIconeMensagem);
        return true;
    } catch (...) {
        // Nothing of a failed run stays: no partial file, no registers, no transaction.
        writer_.CancelaGeracao();
        run_->Fecha();
        // A failure while saving arrives here after the commit, when there is no transaction left
        // to roll back.
        if (run_->tr.InTransaction()) run_->tr.Rollback();
        // The original exception goes on to the caller, so an EEFDFiscalDados keeps its list of
        // gaps.
        throw;
    }
}

// Binds only the parameters the SQL really names, so one function serves queries of different
// shapes and callers pass 0 for what does not apply. The company query has no dates, for instance,
// and the inventory items query uses just CODINV.
std::unique_ptr<pdb::Query> TdmEFDFiscal::Execucao::Abre(const std::string& sql, int codEmp, TDateTime ini,
                                                         TDateTime fim, int codInv) {
    auto q = std::make_unique<pdb::Query>(db, tr);
    q->SetSQL(sql);
    if (auto* p = q->FindParam("CODEMP")) p->SetAsInteger(codEmp);
    if (auto* p = q->FindParam("DATAINI")) p->SetAsDate(ini);
    if (auto* p = q->FindParam("DATAFIN")) p->SetAsDate(fim);
    if (auto* p = q->FindParam("CODINV")) p->SetAsInteger(codInv);
    q->Open();
    return q;
}

void TdmEFDFiscal::Execucao::Fecha() {
    // A run can fail before AbreTabelas has created these queries, so null pointers are skipped.
    // The listed ones are those that stay open after Bloco_0; it closes its own.
    for (auto* q : {&qEmpresa, &nfSaidas, &qNFCe, &nfEntradas, &qCaixa})
        if (*q) (*q)->Close();
    cache.Clear();
}

pdb::Query& TdmEFDFiscal::Execucao::Cache(const std::string& sql) { return cache.Get(tr, sql); }

void TdmEFDFiscal::AbreTabelas() {
    auto& r = *run_;
    const int emp = EmpresaGerada;
    // The profile comes first because it shapes the SQL below: profile C leaves out the purchase
    // and sale products, the entry units and the CFOP list.
    r.perfil = PerfilDe(r.qEmpresa->FieldByName("PERFIL_EFD").AsString());
    const bool c = r.perfil == efd::TOrviIndPerfil::pfPerfilC;
    // Buyers on the period's invoices and on its NFC-e sales. Clients with a blank document or one
    // of the two filler CPFs are dropped here, so they neither get a register 0150 nor stop the
    // run as a gap.
    r.qClientes = r.Abre(
        "SELECT C.COD_CLI, C.NOME_CLI, C.CNPJ_CLI, C.INSC_ESTADUAL, C.CODIGO_IBGE, C.ENDRES_CLI, C.NUMRES_CLI,"
        " C.BAIRES_CLI, '1058' AS PAIS FROM CLIENTE C WHERE C.COD_CLI IN ("
        "SELECT N.COD_CLI FROM NOTA_FISCAL N JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF"
        " WHERE N.COD_EMP = :CODEMP AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN AND N.CANCELADA_NF = 'N'"
        " AND N.CODIFICACAO_FISCAL IN ('01', '02', '06', '21', '22', '55')"
        " UNION SELECT V.COD_CLI FROM VENDAS V WHERE V.COD_EMP = :CODEMP AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN"
        " AND COALESCE(V.OFFLINE, 0) <> 1 AND V.NFCE_NUM IS NOT NULL)"
        " AND COALESCE(TRIM(C.CNPJ_CLI), '') NOT IN ('', '000.000.000-00', '999.999.999-99') ORDER BY C.COD_CLI",
        emp, FDataIni, FDataFim);
    // Unlike clients, suppliers are not filtered by document: one without CNPJ or CPF reaches
    // Bloco_0 and stops the file there, unless the profile is C, which does not read this query.
    r.qFornec = r.Abre(
        "SELECT F.COD_FOR, F.RAZAO_FOR, F.CNPJ_FOR, F.INSC_FOR, F.CODIGO_IBGE, F.END_FOR, F.NUM_FOR, F.BAI_FOR,"
        " '1058' AS PAIS FROM FORNECEDOR F WHERE F.COD_FOR IN (SELECT E.COD_FOR FROM ENTRADAS E"
        " JOIN ITENS_ENTRADA I ON I.COD_ENT = E.COD_ENT WHERE E.COD_EMP = :CODEMP"
        " AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN"
        // The supplier of a note of our own (an other entry, a return) is its C100's participant too.
        " UNION SELECT N.COD_FOR FROM NOTA_FISCAL N JOIN ITENS_NOTA_FISCAL I ON I.COD_NF = N.COD_NF"
        " WHERE N.COD_CLI IS NULL AND N.COD_EMP = :CODEMP AND N.DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN"
        " AND N.CANCELADA_NF = 'N' AND N.CODIFICACAO_FISCAL IN ('01', '02', '06', '21', '22', '55'))"
        " ORDER BY F.COD_FOR",
        emp, FDataIni, FDataFim);
    // The units of the listed products (exit units; entry units of purchases unless profile C).
    std::string medidas = "SELECT U.CODIGO, U.DESCRICAO FROM UNIDADE_MEDIDA U WHERE U.CODIGO IN ("
                          "SELECT P.CODIGO_UNIDADE_SAIDA FROM PRODUTO P JOIN (" +
                          ProdutosDoPeriodo(c) + ") X ON X.COD_PRO = P.COD_PRO";
    // A product may be bought in one unit and sold in another, so purchases add the entry unit to
    // the exit units already selected.
    if (!c)
        medidas += " UNION SELECT P.CODIGO_UNIDADE_ENTRADA FROM PRODUTO P JOIN ITENS_ENTRADA I ON I.COD_PRO = P.COD_PRO"
                   " JOIN ENTRADAS E ON E.COD_ENT = I.COD_ENT WHERE E.COD_EMP = :CODEMP"
                   " AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN";
    medidas += ") ORDER BY U.CODIGO";
    r.qMedidas = r.Abre(medidas, emp, FDataIni, FDataFim, CodInventario);
    // The LEFT JOINs keep a product that has no ICMS group, unit or type. Dropping it would leave
    // items elsewhere in the file pointing to a product missing from register 0200.
    r.qProdutos = r.Abre(
        "SELECT P.COD_PRO, P.CODIGO_BARRA_PRO, P.NOME_PRO, P.COD_NCM, G.ALIQUOTA_GRP, U.DESCRICAO, T.EFD_TIPO"
        " FROM PRODUTO P JOIN (" +
            ProdutosDoPeriodo(c) +
            ") X ON X.COD_PRO = P.COD_PRO LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P.ICMS_CF_EST"
            " LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA"
            " LEFT JOIN TIPO_PRODUTO T ON T.CODIGO = P.CODIGO_TIPO ORDER BY P.COD_PRO",
        emp, FDataIni, FDataFim, CodInventario);
    // Wider than the client and product queries: invoices with STATUS_CANCELADO 'S' are read too,
    // so a cancelled number can still be reported, while its client and products are not listed on
    // its account.
    r.nfSaidas = r.Abre(
        "SELECT * FROM NOTA_FISCAL WHERE COD_EMP = :CODEMP AND DATA_EMISSAO_NF BETWEEN :DATAINI AND :DATAFIN"
        " AND (CANCELADA_NF = 'N' OR STATUS_CANCELADO = 'S') AND CODIFICACAO_FISCAL IN ('01', '02', '06', '21', '22', '55')"
        " ORDER BY NUMERO_NOTA_NF",
        emp, FDataIni, FDataFim);
    // The LEFT JOIN keeps sales made without an identified client. The order by series and number
    // puts the NFC-e in numbering sequence.
    r.qNFCe = r.Abre(
        "SELECT V.*, C.CNPJ_CLI FROM VENDAS V LEFT JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI WHERE V.COD_EMP = :CODEMP"
        " AND V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND COALESCE(V.OFFLINE, 0) <> 1 AND V.NFCE_NUM IS NOT NULL"
        " ORDER BY V.NFCE_SERIE, V.NFCE_NUM, V.COD_VEN",
        emp, FDataIni, FDataFim);
    r.nfEntradas = r.Abre(
        "SELECT * FROM ENTRADAS WHERE COD_EMP = :CODEMP AND DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN ORDER BY COD_ENT",
        emp, FDataIni, FDataFim);
    // Only tills that have a MAPA_RESUMO row in the period are taken, not all those registered for
    // the company.
    r.qCaixa = r.Abre(
        "SELECT C.COD_CAI, C.R01_MODELO_ECF, C.R01_NUMERO_SERIE, C.R01_NUMERO_USUARIO, '2D' AS MODELO FROM CAIXA C"
        " WHERE C.COD_EMP = :CODEMP AND C.COD_CAI IN (SELECT M.CHECKOUT FROM MAPA_RESUMO M WHERE M.COD_EMP = :CODEMP"
        " AND M.DATA BETWEEN :DATAINI AND :DATAFIN) ORDER BY C.COD_CAI",
        emp, FDataIni, FDataFim);
    // For profile C natOperacao stays null, which is why Bloco_0 tests the pointer before using
    // it.
    if (!c)
        r.natOperacao = r.Abre(
            "SELECT C.COD_CFO, C.NOME_CFO FROM CFOP C WHERE C.COD_CFO IN (SELECT I.COD_CFOP FROM ITENS_ENTRADA I"
            " JOIN ENTRADAS E ON E.COD_ENT = I.COD_ENT WHERE E.COD_EMP = :CODEMP"
            " AND E.DATAENT_ENT BETWEEN :DATAINI AND :DATAFIN) ORDER BY C.COD_CFO",
            emp, FDataIni, FDataFim);
}

// Besides writing block 0, this prepares the whole run: output folder and name, start of the
// writer and opening of the queries. Gaps are gathered in pendencias on the way and thrown
// together at the end, so the user can correct them all in one go.
void TdmEFDFiscal::Bloco_0() {
    auto& r = *run_;
    std::string pasta = r.pasta.empty() ? platform::sys::ProgramFolder() : r.pasta;
    // The separator is added only when missing: "/dados" and "/dados/" both lead to
    // "/dados/SPED_Fiscal/". With no folder given, the program's own is the base.
    if (!pasta.empty() && pasta.back() != '/') pasta += '/';
    pasta += "SPED_Fiscal/";
    if (!platform::sys::ForceDirectories(pasta)) throw std::runtime_error("Não foi possível criar a pasta " + pasta);
    writer_.SetDT_INI(FDataIni);
    writer_.SetDT_FIN(FDataFim);
    writer_.SetPath(pasta);
    writer_.SetArquivo(NomeArquivoSped(EmpresaGerada, FDataIni));
    writer_.IniciaGeracao();
    AbreTabelas();
    auto& e = *r.qEmpresa;
    const auto campo = [&e](const char* n) { return e.FieldByName(n).AsString(); };
    // A null field counts as 0, which for VERSAO_EFD means that the period alone chooses the
    // layout.
    const auto inteiro = [&e](const char* n) { return e.FieldByName(n).IsNull() ? 0 : e.FieldByName(n).AsInteger(); };
    const auto numero = [](const std::string& s) {
        const std::string d = ProcessaChave(s);
        // std::stoi throws on empty text and on values beyond int. Nine digits always fit, so a
        // seven-digit municipality code such as 3550308 passes, and anything longer becomes 0.
        return d.empty() || d.size() > 9 ? 0 : std::stoi(d);
    };
    const std::string linhaEmpresa = "EMPRESA " + std::to_string(EmpresaGerada);
    auto& b = writer_.Bloco_0();
    auto& h = b.Registro0000New();
    // The layout in force for the period; the setting can only choose a later one.
    const int versaoEfd = inteiro("VERSAO_EFD");
    h.COD_VER = VersaoEfdGerada(FDataIni, versaoEfd);
    // Tells the user that the configured layout was not used. With setting 1 and a period in 2024,
    // vlVersao117 is generated instead of vlVersao103. This is a notice with the step icon, not an
    // error.
    if (versaoEfd >= 1 && versaoEfd <= 4 && h.COD_VER != CodVerDaVersao(versaoEfd))
        Linha("Leiaute " + efd::CodVerToStr(h.COD_VER) + " gerado: é o leiaute vigente no período (o configurado, " +
                  efd::CodVerToStr(CodVerDaVersao(versaoEfd)) + ", não vale para ele)",
              kIconeEtapa);
    if (const std::string aviso = AvisoVersaoAlemDaTabela(FDataIni); !aviso.empty()) Linha(aviso, kIconeEtapa);
    h.COD_FIN = efd::TOrviCodFin::raOriginal;
    h.NOME = campo("RAZAO_EMP");
    h.CNPJ = common::RetiraMascara(campo("CNPJ_EMP"));
    h.CPF.clear();
    h.SUFRAMA.clear();
    h.UF = campo("EST_EMP");
    h.IE = common::RetiraMascara(campo("INSC_EMP"));
    h.COD_MUN = numero(campo("CODIGO_MUNICIPIO"));
    h.IM = common::RetiraMascara(campo("INSCRICAO_MUNICIPAL"));
    h.IND_PERFIL = r.perfil;
    // A null or a value other than 0 and 1 leaves the activity indicator as the new register had
    // it.
    if (!e.FieldByName("TIPO_ATIVIDADE_EFD").IsNull()) {
        const int a = e.FieldByName("TIPO_ATIVIDADE_EFD").AsInteger();
        if (a == 0) h.IND_ATIV = efd::TOrviIndAtiv::atIndustrial;
        if (a == 1) h.IND_ATIV = efd::TOrviIndAtiv::atOutros;
    }
    b.Registro0001New().IND_MOV = efd::TOrviIndMov::imComDados;
    auto& c5 = b.Registro0005New();
    c5.FANTASIA = campo("FANTASIA_EMP");
    c5.CEP = common::RetiraMascara(campo("CEP_EMP"));
    c5.ENDERECO = campo("END_EMP");
    c5.NUM = campo("NUMERO_EMP");
    c5.BAIRRO = campo("BAI_EMP");
    c5.FONE = common::RetiraPontuacao(common::RetiraMascara(campo("TEL_EMP")));
    c5.FAX = common::RetiraPontuacao(common::RetiraMascara(campo("FAX_EMP")));
    auto& ct = b.Registro0100New();
    ct.NOME = campo("NOME_CONTADOR");
    ct.CPF = common::RetiraMascara(campo("CPF_CONTADOR"));
    ct.CNPJ = common::RetiraMascara(campo("CNPJ_CONTADOR"));
    ct.CEP = common::RetiraMascara(campo("CEP_CONTADOR"));
    ct.FONE = common::RetiraPontuacao(common::RetiraMascara(campo("TEL_CONTADOR")));
    ct.CRC = campo("CRC_CONTADOR");
    ct.ENDERECO = campo("END_CONTADOR");
    ct.NUM = campo("NUMERO_CONTADOR");
    ct.BAIRRO = campo("BAIRRO_CONTADOR");
    // The accountant's own address, never one made up for every file.
    ct.EMAIL = Trim(campo("EMAIL_CONTADOR"));
    // Noted and not thrown, so that participants are still checked before the run stops.
    if (ct.EMAIL.empty())
        r.pendencias.push_back(linhaEmpresa + ": registro 0100 sem o e-mail do contador (EMAIL_CONTADOR)");
    ct.COD_MUN = numero(campo("CODIGO_MUNICIPIO_CONTADOR"));

    // Shared by clients and suppliers, whose numbers come from separate tables and may coincide.
    // The prefix keeps them apart: client 5 becomes "C5" and supplier 5 becomes "F5".
    const auto participante = [&](pdb::Query& q, const std::string& prefixo, const char* cod, const char* nome,
                                  const char* doc, const char* ie, const char* end, const char* num,
                                  const char* bairro, const char* tabela) {
        for (; !q.Eof(); q.Next()) {
            const std::string codigo = q.FieldByName(cod).AsString();
            DocumentoParticipante d;
            if (!DocumentoDoParticipante(q.FieldByName(doc).AsString(), q.FieldByName(ie).AsString(), d)) {
                r.pendencias.push_back(std::string(tabela) + " " + codigo + ": participante " + prefixo + codigo +
                                       " sem CNPJ/CPF para o registro 0150");
                // No register is written for this one, but the loop goes on to find further gaps.
                continue;
            }
            auto& p = b.Registro0150New();
            p.COD_PART = prefixo + codigo;
            p.NOME = q.FieldByName(nome).AsString();
            p.COD_PAIS = "1058";
            p.CNPJ = d.cnpj;
            p.CPF = d.cpf;
            p.IE = d.ie;
            p.COD_MUN = q.FieldByName("CODIGO_IBGE").IsNull() ? 0 : q.FieldByName("CODIGO_IBGE").AsInteger();
            p.ENDERECO = q.FieldByName(end).AsString();
            p.NUM = q.FieldByName(num).AsString();
            p.BAIRRO = q.FieldByName(bairro).AsString();
            // Records the codes that really have a register 0150, so that the set matches the
            // file.
            r.participantes.insert(p.COD_PART);
        }
    };
    participante(*r.qClientes, "C", "COD_CLI", "NOME_CLI", "CNPJ_CLI", "INSC_ESTADUAL", "ENDRES_CLI", "NUMRES_CLI",
                 "BAIRES_CLI", "CLIENTE");
    if (r.perfil != efd::TOrviIndPerfil::pfPerfilC)
        participante(*r.qFornec, "F", "COD_FOR", "RAZAO_FOR", "CNPJ_FOR", "INSC_FOR", "END_FOR", "NUM_FOR", "BAI_FOR",
                     "FORNECEDOR");
    for (auto& q = *r.qMedidas; !q.Eof(); q.Next()) {
        const std::string d = q.FieldByName("DESCRICAO").AsString();
        // The description serves as the unit's code. Registers 0200 and H010 also name the unit by
        // DESCRICAO, so the three have to change together.
        b.Registro0190New() = {d, "UNID " + d};
    }
    for (auto& q = *r.qProdutos; !q.Eof(); q.Next()) {
        auto& p = b.Registro0200New();
        p.COD_ITEM = CodItem(q.FieldByName("COD_PRO").AsString());
        p.DESCR_ITEM = q.FieldByName("NOME_PRO").AsString();
        p.COD_BARRA = q.FieldByName("CODIGO_BARRA_PRO").AsString();
        p.UNID_INV = q.FieldByName("DESCRICAO").AsString();
        p.TIPO_ITEM = FTIPO_ITEM<efd::TOrviTipoItem>(q.FieldByName("EFD_TIPO").AsString());
        p.COD_NCM = q.FieldByName("COD_NCM").AsString();
        const auto& aliq = q.FieldByName("ALIQUOTA_GRP");
        // Without an ICMS group the rate is left unset, so a missing group is not turned into a
        // value here.
        if (!aliq.IsNull()) p.ALIQ_ICMS = aliq.AsCurrency();
    }
    if (r.natOperacao)
        for (auto& q = *r.natOperacao; !q.Eof(); q.Next())
            b.Registro0400New() = {q.FieldByName("COD_CFO").AsString(), q.FieldByName("NOME_CFO").AsString()};
    // Every invoice with additional text, whatever its situation (its C110 names it).
    for (auto& q = *r.nfSaidas; !q.Eof(); q.Next()) {
        std::string txt = q.FieldByName("INF_COMPL_NF").AsString();
        if (Trim(txt).empty()) continue;
        // A register takes one line of the file, and a line break inside the text would cut it in
        // two. Each break character becomes a space, so a CR LF pair gives two.
        for (char& ch : txt)
            if (ch == '\r' || ch == '\n') ch = ' ';
        // The key "I" plus COD_NF is how a later register refers to this text.
        b.Registro0450New() = {"I" + q.FieldByName("COD_NF").AsString(), txt};
    }
    // The loop above left the cursor at the end; without this rewind a later block reading the
    // same query would find no invoices.
    r.nfSaidas->First();
    r.qClientes->Close();
    r.qFornec->Close();
    r.qMedidas->Close();
    r.qProdutos->Close();
    if (r.natOperacao) r.natOperacao->Close();
    // Thrown before the block is written; GeraSped then cancels the writer and passes the list on.
    if (!r.pendencias.empty()) throw EEFDFiscalDados(r.pendencias);
    writer_.WriteBloco_0();
}

// The opening register is written even though the block is empty, marked as having no data.
void TdmEFDFiscal::Bloco_D() {
    writer_.Bloco_D().RegistroD001New().IND_MOV = efd::TOrviIndMov::imSemDados;
    writer_.WriteBloco_D();
}

void TdmEFDFiscal::Bloco_E() {
    auto& b = writer_.Bloco_E();
    b.RegistroE001New().IND_MOV = efd::TOrviIndMov::imComDados;
    // Every file has the period's own ICMS assessment, from the documents of the file.
    auto& e100 = b.RegistroE100New();
    e100.DT_INI = FDataIni;
    e100.DT_FIN = FDataFim;
    auto& e110 = b.RegistroE110New();
    const ApuracaoIcms& a = run_->apuracao;
    e110.VL_TOT_DEBITOS = a.debitos;
    e110.VL_TOT_CREDITOS = a.creditos;
    // One signed balance feeds both sides, so at most one is above zero. Debits 1300 and credits
    // 1000 give 300 to pay and 0 to carry over; debits 1000 and credits 1300 give 0 to pay and 300
    // to carry over.
    const Currency saldo = a.debitos - a.creditos;
    e110.VL_SLD_APURADO = saldo > Currency() ? saldo : Currency();
    e110.VL_ICMS_RECOLHER = e110.VL_SLD_APURADO;
    e110.VL_SLD_CREDOR_TRANSPORTAR = saldo < Currency() ? -saldo : Currency();
    // What the database does not hold is said, never made up.
    Linha("E110: saldo credor do período anterior (VL_SLD_CREDOR_ANT) gerado 0,00: o sistema não guarda a apuração "
          "do período anterior; informe-o no programa validador.",
          kIconeEtapa);
    Linha("E110 sem ajustes, estornos nem deduções (E111 a E115 não gerados): o banco não tem ajustes da apuração "
          "do período.",
          kIconeEtapa);
    // Said only when the period's sales have tax withheld, so a company without it is not bothered
    // by the notice.
    if (a.stRetido > Currency())
        Linha("E200/E210 não gerados: a apuração do ICMS-ST retido como substituto (" +
                  platform::sys::FormatCurr("#,##0.00", a.stRetido) +
                  " nas saídas do período) não é feita pelo sistema; informe-a no programa validador.",
              kIconeEtapa);
    // With nothing to pay there is no obligation to detail, and the notice is left out.
    if (e110.VL_ICMS_RECOLHER > Currency())
        Linha("E116 não gerado: o ICMS a recolher de " + platform::sys::FormatCurr("#,##0.00", e110.VL_ICMS_RECOLHER) +
                  " precisa do código de receita e do vencimento da UF, que o cadastro não tem; informe-os no "
                  "programa validador.",
              kIconeEtapa);
    writer_.WriteBloco_E();
}

void TdmEFDFiscal::Bloco_G() {
    writer_.Bloco_G().RegistroG001New().IND_MOV = efd::TOrviIndMov::imSemDados;
    writer_.WriteBloco_G();
}

void TdmEFDFiscal::Bloco_H() {
    auto& b = writer_.Bloco_H();
    // Code 0 means that no inventory was handed over: the block is opened as empty and closed at
    // once.
    if (CodInventario == 0) {
        b.RegistroH001New().IND_MOV = efd::TOrviIndMov::imSemDados;
        writer_.WriteBloco_H();
        return;
    }
    auto& r = *run_;
    b.RegistroH001New().IND_MOV = efd::TOrviIndMov::imComDados;
    // The stock is valued at its cost, as the inventory book (model P7) and Sintegra's record 74
    // value it; each line's value is rounded once and H005 is their sum.
    auto& h5 = b.RegistroH005New();
    // The stock is dated with the inventory date given to UsaInventario, not with the end of the
    // file's period.
    h5.DT_INV = data_inv_fim;
    h5.MOT_INV = efd::TOrviMotInv::miFinalPeriodo;
    auto q = r.Abre(
        "SELECT I.COD_PRO, I.CUSTO, I.QUANT, P.NOME_PRO, U.DESCRICAO FROM ITENS_INVENTARIO_ESTOQUE I"
        " JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO"
        " LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA WHERE I.COD_INVENTARIO = :CODINV"
        " ORDER BY I.COD_PRO",
        EmpresaGerada, 0, 0, CodInventario);
    // Gathers the line values for H005, which comes before the items in the file but whose total
    // is known only after them.
    Currency total;
    for (; !q->Eof(); q->Next()) {
        auto& i = b.RegistroH010New();
        // A null cost or quantity counts as zero, so the item is still listed, with no value.
        const Currency custo = q->FieldByName("CUSTO").IsNull() ? Currency() : q->FieldByName("CUSTO").AsCurrency();
        const Currency quant = q->FieldByName("QUANT").IsNull() ? Currency() : q->FieldByName("QUANT").AsCurrency();
        i.COD_ITEM = CodItem(q->FieldByName("COD_PRO").AsString());
        i.UNID = q->FieldByName("DESCRICAO").AsString();
        i.QTD = quant.ToDouble();
        i.VL_UNIT = custo.ToDouble();
        i.VL_ITEM = common::notas::MercadoriaDoItem(quant, custo);
        i.IND_PROP = efd::TOrviIndProp::piInformante;
        i.TXT_COMPL = q->FieldByName("NOME_PRO").AsString();
        i.COD_CTA = "01";
        // Adds the value already stored in the line and does not multiply again, so the total
        // agrees with the sum of the printed lines.
        total += i.VL_ITEM;
    }
    // Must come before WriteBloco_H. An inventory without items leaves it at zero.
    h5.VL_INV = total;
    q->Close();
    writer_.WriteBloco_H();
}

void TdmEFDFiscal::Bloco_1() {
    auto& b = writer_.Bloco_1();
    b.Registro1001New().IND_MOV = efd::TOrviIndMov::imComDados;
    auto& r = b.Registro1010New();
    // The loop goes through the addresses of the indicators, so the same "N" reaches all those
    // listed; one added to the layout needs its own entry here.
    for (auto* s : {&r.IND_EXP, &r.IND_CCRF, &r.IND_COMB, &r.IND_USINA, &r.IND_VA, &r.IND_EE, &r.IND_CART, &r.IND_FORM,
                    &r.IND_AER, &r.IND_GIAF1, &r.IND_GIAF3, &r.IND_GIAF4})
        *s = "N";
    // Required by the layout: a shop with no ICMS-ST restitution answers "N" as for the others.
    r.IND_REST_RESSARC_COMPL_ICMS = "N";
    writer_.WriteBloco_1();
}

void TdmEFDFiscal::FechaTudo() { run_->Fecha(); }

// True when the invoice has more than one receivable, that is, payment in instalments: none or one
// gives false, three gives true. Receivables are found by text, so invoice 123 is looked up as "NF
// 123".
bool TdmEFDFiscal::BuscaPag(int codNf) {
    auto& q = run_->Cache("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE NUMDOCUMENTO_CTR = :DOC");
    q.ParamByName("DOC").SetAsString("NF " + std::to_string(codNf));
    q.Open();
    const bool prazo = !q.Eof() && q.Fields(0).AsInteger() > 1;
    q.Close();
    return prazo;
}

// The same test for a purchase, over the payables. Here the document number is the bare code:
// purchase 123 is looked up as "123", without the "NF " that receivables carry.
bool TdmEFDFiscal::BuscaPagENT(int codEnt) {
    auto& q = run_->Cache("SELECT COUNT(*) FROM CONTAS_PAGAR WHERE NUM_DOC_CTP = :DOC");
    q.ParamByName("DOC").SetAsString(std::to_string(codEnt));
    q.Open();
    const bool prazo = !q.Eof() && q.Fields(0).AsInteger() > 1;
    q.Close();
    return prazo;
}

}  // namespace backoffice::fiscal
