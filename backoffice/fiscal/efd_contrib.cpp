/*
 * Generates the SPED PIS/COFINS text file for a period, for one company or for those tied to the
 * user, and keeps the settings it depends on. Gera prepares a fresh writer and a snapshot
 * transaction, then Executa runs the blocks in file order, saves the file and checks it. The
 * blocks share the period, the writer, the transaction and EmpresaGera, the company whose rows the
 * queries select, which must be set before each block. Problems met on the way are either reported
 * through Linha, with the file still produced, or thrown, which discards the run.
 */
#include "backoffice/fiscal/efd_contrib.h"

#include "backoffice/fiscal/efd_contrib_consulta.h"
#include "backoffice/fiscal/efd_contrib_regras.h"

#include <backoffice/base/empresas_usuario.h>
#include <backoffice/base/liga.h>
#include <fiscal/sped/leiautes.h>

#include <common/text_helpers.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <algorithm>

namespace backoffice::fiscal {

using namespace efd_contrib_detail;
using namespace ::fiscal::sped::efdcontrib;

namespace {

// The module that DMefd() hands out, null while there is none. It is not owned here: the
// constructor registers the object and the destructor removes it.
TDMefd* g_dmefd = nullptr;

// Serves two records: 0000 and 0100 for the logged company, and 0140 for each company of the run.
// A column removed for one of them may still be read by the other.
const std::string kSqlEmpresa =
    "select INSCRICAO_MUNICIPAL, INSC_EMP, RAZAO_EMP, CNPJ_EMP, EST_EMP, CODIGO_MUNICIPIO, '00' as IND_NAT_PJ, "
    "TIPO_ATIVIDADE_EFD, NOME_CONTADOR, CPF_CONTADOR, CNPJ_CONTADOR, CEP_CONTADOR, END_CONTADOR, NUMERO_CONTADOR, "
    "BAIRRO_CONTADOR, TEL_CONTADOR, FAX_CONTADOR, CODIGO_MUNICIPIO_CONTADOR, CRC_CONTADOR "
    "from EMPRESA where COD_EMP = :CODEMP";

const std::string kSqlConfig =
    "select VERSAO, REGIME_APURACAO, METODO, TIPO_CONT from EFD_PISCOFINS where COD_EMP = :CODEMP";

// Customers of the invoices; the NF-e program's also those of the period's sales.
std::string SqlClientes(bool programaNFe) {
    // Customers are selected by exists and not by a join, so one with ten invoices in the period
    // still gives a single row, and so a single 0150. An invoice without items does not bring its
    // customer in.
    return "select C.COD_CLI, C.NOME_CLI, '1058' as PAIS, C.CNPJ_CLI, C.INSC_ESTADUAL, C.CODIGO_IBGE, "
           "C.ENDRES_CLI, C.NUMRES_CLI, C.BAIRES_CLI from CLIENTE C where exists (select 1 from NOTA_FISCAL N "
           "join ITENS_NOTA_FISCAL I on I.COD_NF = N.COD_NF where N.COD_CLI = C.COD_CLI and " + NotaDoPeriodo("N") +
           ")" +
           (programaNFe ? " or exists (select 1 from VENDAS V join ITENS_VENDA IV on IV.COD_VEN = V.COD_VEN where "
                          "V.COD_CLI = C.COD_CLI and " + kVendaValida + ")"
                        : std::string()) +
           " order by C.COD_CLI";
}

// Suppliers of the purchases and of the invoices issued to a supplier: every
// participant a C100 names has its 0150.
const std::string kSqlFornecedores =
    "select F.COD_FOR, F.RAZAO_FOR, '1058' as PAIS, F.CNPJ_FOR, F.INSC_FOR, F.CODIGO_IBGE, F.END_FOR, F.NUM_FOR, "
    "F.BAI_FOR from FORNECEDOR F where exists (select 1 from ENTRADAS E join ITENS_ENTRADA I on I.COD_ENT = "
    "E.COD_ENT where E.COD_FOR = F.COD_FOR and E.COD_EMP = :CODEMP and E.DATAENT_ENT between :DATAINI and "
    ":DATAFIN) or exists (select 1 from NOTA_FISCAL N where N.COD_CLI is null and N.COD_FOR = F.COD_FOR and " +
    NotaDoPeriodo("N") + ") order by F.COD_FOR";

// p is the column to match, spliced into the text as it is, so it must be an SQL name and never
// user input. The result is a bare chain of "or" terms: a caller that adds another condition with
// "and" must put it in parentheses, or the condition binds to the last term alone.
std::string ProdutoUsado(const std::string& p) {
    return "exists (select 1 from ITENS_VENDA IV join VENDAS V on V.COD_VEN = IV.COD_VEN where IV.COD_PRO = " + p +
           " and " + kVendaValida + ") or exists (select 1 from ITENS_ENTRADA IE join ENTRADAS E on E.COD_ENT = "
           "IE.COD_ENT where IE.COD_PRO = " + p + " and E.COD_EMP = :CODEMP and E.DATAENT_ENT between :DATAINI and "
           ":DATAFIN) or exists (select 1 from ITENS_NOTA_FISCAL INF join NOTA_FISCAL N on N.COD_NF = INF.COD_NF "
           "where INF.COD_PRO = " + p + " and " + NotaDoPeriodo("N") + ")";
}

// The left joins keep a product that has no ICMS group, unit or type. With inner joins it would
// drop out of the 0200 records although items of the period refer to it.
const std::string kSqlProdutos =
    "select P.COD_PRO, P.CODIGO_BARRA_PRO, P.NOME_PRO, P.COD_NCM, G.ALIQUOTA_GRP, U.DESCRICAO, T.EFD_TIPO "
    "from PRODUTO P left join GRUPO_ICMS G on G.COD_GRP = P.ICMS_CF_EST "
    "left join UNIDADE_MEDIDA U on U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
    "left join TIPO_PRODUTO T on T.CODIGO = P.CODIGO_TIPO where " + ProdutoUsado("P.COD_PRO") +
    " order by P.COD_PRO";

// The exit units of those products and every unit a C170 names (invoice items keep
// their own, purchase items the product's entry unit): each has its 0190.
const std::string kSqlMedidas =
    "select distinct trim(X.DESCRICAO) as DESCRICAO from (" 
    "select U.DESCRICAO from PRODUTO P join UNIDADE_MEDIDA U on U.CODIGO = P.CODIGO_UNIDADE_SAIDA where " +
    ProdutoUsado("P.COD_PRO") +
    " union select INF.UNIDADE from ITENS_NOTA_FISCAL INF join NOTA_FISCAL N on N.COD_NF = INF.COD_NF where " +
    NotaDoPeriodo("N") +
    " union select U.DESCRICAO from ITENS_ENTRADA IE join ENTRADAS E on E.COD_ENT = IE.COD_ENT "
    "join PRODUTO P on P.COD_PRO = IE.COD_PRO join UNIDADE_MEDIDA U on U.CODIGO = P.CODIGO_UNIDADE_ENTRADA "
    "where E.COD_EMP = :CODEMP and E.DATAENT_ENT between :DATAINI and :DATAFIN) X "
    "where trim(coalesce(X.DESCRICAO, '')) <> '' order by 1";

// Former descriptions of one product, chosen by the date their use ended: one that ended before or
// after the period is left out, even if it was in use during part of it.
const std::string kSqlAlterados =
    "select DESCRICAO_ANT, DATA_INI, DATA_FIN from PRODUTOS_ALTERADOS where COD_PRO = :COD_PRO and "
    "DATA_FIN between :DATAINI and :DATAFIN order by DATA_HORA";








}  // namespace

// A company without a row gets the struct's defaults, and existe, set only when a row is read,
// tells that apart from a row whose settings are all 0. Null columns are read as 0.
EfdContribConfig LeConfigEfdContrib(db::Database& banco, int codEmp) {
    EfdContribConfig c;
    auto row = db::QueryRow(banco, kSqlConfig, {{"CODEMP", db::Value(codEmp)}});
    if (!row) return c;
    auto n = [&](const char* campo) { return (*row)[campo].IsNull() ? 0 : (*row)[campo].AsInteger(); };
    c.versao = n("VERSAO");
    c.regime = n("REGIME_APURACAO");
    c.metodo = n("METODO");
    c.tipoCont = n("TIPO_CONT");
    c.existe = true;
    return c;
}

// Updates the company's row or inserts the first one. The existence test and the write share one
// transaction, and Commit is reached only if ExecSQL did not throw. Both statements use the same
// parameter names, so a single Liga call serves either; a new setting must be added to both texts
// and to the binding.
void GravaConfigEfdContrib(db::Database& banco, int codEmp, const EfdContribConfig& c) {
    db::Transaction tr(banco);
    db::TransactionScope escopo(tr);
    const bool existe = db::QueryExists(tr, "select 1 from EFD_PISCOFINS where COD_EMP = :COD_EMP",
                                        {{"COD_EMP", db::Value(codEmp)}});
    db::Query q(banco, tr);
    q.SetSQL(existe ? "update EFD_PISCOFINS set VERSAO=:VERSAO,REGIME_APURACAO=:REGIME_APURACAO, METODO=:METODO,"
                      "TIPO_CONT=:TIPO_CONT where COD_EMP=:COD_EMP"
                    : "insert into EFD_PISCOFINS( COD_EMP, VERSAO, REGIME_APURACAO,METODO, TIPO_CONT ) Values ( "
                      ":COD_EMP, :VERSAO, :REGIME_APURACAO,:METODO, :TIPO_CONT)");
    Liga(q, {{"COD_EMP", codEmp}, {"VERSAO", c.versao}, {"REGIME_APURACAO", c.regime}, {"METODO", c.metodo},
             {"TIPO_CONT", c.tipoCont}});
    q.ExecSQL();
    escopo.Commit();
}

std::string PastaPadraoEfdContrib(bool programaNFe) {
    return sys::MapWindowsPath(programaNFe ? "C:\\Mirvanel\\SPEDPisCofins\\" : "C:\\VSystem\\SPEDPisCofins\\");
}

// A setting that is empty or only blanks falls back to the default folder. The trailing delimiter
// is required because Gera and Executa join folder and file name with a plain +.
std::string PastaEfdContrib(const std::string& valorIni, bool programaNFe) {
    const std::string v = Trim(valorIni);
    if (v.empty()) return PastaPadraoEfdContrib(programaNFe);
    return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(v));
}

// The name depends on the first day alone: a period starting on 1 March 2024 gives
// PIS_COFINS_01032024.txt, whatever its last day or company, so two such runs into one folder use
// the same name.
std::string ArquivoEfdContrib(TDateTime dataIni) {
    return "PIS_COFINS_" + sys::FormatDateTime("ddmmyyyy", dataIni) + ".txt";
}

// The first principal module registers itself; a later one leaves the pointer as it is.
TDMefd::TDMefd(bool principal) : PisCofins_(std::make_unique<TOrviSPEDPisCofins>()) {
    if (principal && !g_dmefd) g_dmefd = this;
}

// Only the registered module clears the pointer, so destroying a secondary one does not take away
// the principal.
TDMefd::~TDMefd() {
    if (g_dmefd == this) g_dmefd = nullptr;
}

TDMefd* DMefd() { return g_dmefd; }

// AdicionaItem is optional: without it the messages are dropped, but Errogeracao still records
// that there were errors.
void TDMefd::Linha(const std::string& texto, int icone) {
    if (AdicionaItem) AdicionaItem(texto, icone);
}

EfdContribResultado TDMefd::Gera(db::Database& banco, const EfdContribPedido& pedido) {
    if (emExecucao_) throw sys::Exception("A geração do Sped Pis Cofins já está em andamento.");
    emExecucao_ = true;
    // Clears the flag on every way out, exceptions included. It is created after the check above,
    // so a call refused because a run is in progress does not clear that run's flag.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{emExecucao_};
    Errogeracao = false;
    DATA_INCIO = pedido.dataIni;
    DATA_Fim = pedido.dataFim;
    ProgramaNFe = pedido.programaNFe;
    // The NF-e program handles the logged company alone, even when the request asks for all of
    // them.
    GeraMatrizFilial = pedido.matrizFilial && !ProgramaNFe;
    empresaLogada_ = pedido.codEmp;
    codUsu_ = pedido.codUsu;
    db_ = &banco;
    // A fresh writer per run: nothing of an earlier run, good or failed, carries over.
    PisCofins_ = std::make_unique<TOrviSPEDPisCofins>();
    // An error reported by the writer does not stop the run: it is listed, and the result comes
    // back with comErros true. Only exceptions abort.
    PisCofins_->SetOnError([this](const std::string& m) {
        Linha(m, kIconeMensagem);
        Errogeracao = true;
    });
    // Under snapshot isolation all the queries of the run see the database as it was at the start.
    // Sales recorded meanwhile therefore cannot appear in one block while their customer or
    // product is absent from block 0.
    TREfd_ = std::make_unique<db::Transaction>(banco, db::Isolation::Snapshot);
    try {
        Executa(pedido);
    } catch (...) {
        // The transaction may already be over: FechaTudo commits before the file is saved, so a
        // failure in saving arrives here with nothing to roll back.
        if (TREfd_->InTransaction()) TREfd_->Rollback();
        // Must come before the writer is replaced, since the temporary file's name is known only
        // to the old one.
        if (PisCofins_->Iniciado()) sys::DeleteFile(PisCofins_->NomeArquivoTemporario());
        PisCofins_ = std::make_unique<TOrviSPEDPisCofins>();
        // The module outlives the run (and may outlive the database): nothing of it is kept.
        TREfd_.reset();
        db_ = nullptr;
        throw;
    }
    TREfd_.reset();
    db_ = nullptr;
    EfdContribResultado r;
    r.arquivo = pedido.pasta + pedido.arquivo;
    r.comErros = Errogeracao;
    return r;
}

// Needs db_ and TREfd_, so it can be called only during a run. Bloco_0 and Executa each call it,
// and the shared snapshot and the fixed order give both the same companies in the same sequence.
std::vector<int> TDMefd::EmpresasDaRun() const {
    if (!GeraMatrizFilial) return {empresaLogada_};
    std::vector<int> v;
    // Every company the user is tied to, not every company of the database.
    Consulta q(*db_, *TREfd_, "select COD_EMP from EMPRESA where " + EmpresasDoUsuario("COD_EMP") + " order by COD_EMP");
    q.P(kParamUsuarioEmpresas, codUsu_);
    for (q.Open(); !q.Eof(); q.Next()) v.push_back(q.FieldByName("COD_EMP").AsInteger());
    return v;
}

// Block 0 comes first because the later blocks refer to the participants, units and products it
// declares. Each further block goes through all the companies before the next block starts, as the
// file is ordered by block and not by company.
void TDMefd::Executa(const EfdContribPedido& pedido) {
    TREfd_->StartTransaction();
    Bloco_0(pedido);
    const std::vector<int> empresas = EmpresasDaRun();
    for (int e : empresas) {
        EmpresaGera = e;
        Bloco_a();
    }
    // Cleared once for the run and not per company, so its value carries over from one turn of the
    // loop to the next.
    cComDados_ = false;
    for (int e : empresas) {
        EmpresaGera = e;
        Bloco_C();
    }
    // Outside the loop: block C is written once, after Bloco_C has run for every company.
    PisCofins_->WriteBloco_C(true);
    for (int e : empresas) {
        EmpresaGera = e;
        Bloco_d();
    }
    for (int e : empresas) {
        EmpresaGera = e;
        Bloco_f();
    }
    FechaTudo();
    // The check for empty mandatory fields below takes the path of the finished file, so the file
    // must be saved before it. What that check finds is listed but does not set Errogeracao.
    PisCofins_->SaveFileTXT();
    // The validation program asks for the assessment the system does not make.
    Linha("Bloco M sem apuração (M001 indicador 1): o sistema não calcula a apuração do PIS e da COFINS do "
          "período; informe-a (M200 e M600) no programa validador.",
          kIconeEtapa);
    // What the published layout requires and the database left empty.
    for (const auto& f : ::fiscal::sped::ObrigatoriosVazios(pedido.pasta + pedido.arquivo,
                                                            ::fiscal::sped::TArquivoEFD::Contribuicoes))
        Linha(::fiscal::sped::DescreveObrigatorioVazio(f), kIconeMensagem);
    // A month not closed yet: its file is not fit to send.
    if (const std::string aberto = AvisoPeriodoAberto(pedido.dataFim, sys::Date()); !aberto.empty()) {
        // The file is kept, but the run ends as one with errors.
        Linha(aberto, kIconeMensagem);
        Errogeracao = true;
    }
    if (Errogeracao)
        Linha("Sped Gerado com erros!", kIconeErro);
    else
        Linha("Sped gerado com sucesso!", kIconeSucesso);
}

// Fills the opening block: the file's identity from the logged company, then one 0140 for each
// company of the run with its participants and products. Throws if the folder cannot be created,
// the company does not exist or the configured version is out of range.
void TDMefd::Bloco_0(const EfdContribPedido& pedido) {
    auto& w = *PisCofins_;
    if (!sys::DirectoryExists(pedido.pasta) && !sys::ForceDirectories(pedido.pasta))
        throw sys::Exception("Não foi possível criar a pasta \"" + pedido.pasta + "\"");
    w.SetPath(pedido.pasta);
    w.SetArquivo(pedido.arquivo);
    w.SetDelimitador("|");
    w.SetTrimString(true);
    w.SetCurMascara("#0.00");
    w.SetDT_INI(DATA_INCIO);
    w.SetDT_FIN(DATA_Fim);
    w.IniciaGeracao();
    w.SetLinhasBuffer(100);
    Linha("Processando Bloco 0", kIconeEtapa);

    EmpresaGera = empresaLogada_;
    auto& b0 = w.Bloco_0();
    Consulta emp(*db_, *TREfd_, kSqlEmpresa);
    emp.P("CODEMP", EmpresaGera).Open();
    if (emp.Eof()) throw sys::Exception("Empresa " + std::to_string(EmpresaGera) + " não cadastrada.");
    Consulta cfg(*db_, *TREfd_, kSqlConfig);
    cfg.P("CODEMP", EmpresaGera).Open();
    // Without a settings row every setting counts as 0, so the run goes on with the first option
    // of each.
    auto config = [&](const char* c) { return cfg.Eof() ? 0 : Int(cfg, c); };

    const int versao = config("VERSAO");
    // Checked before the casts below, as a number outside the enum would give a meaningless
    // version. The setting does not choose the layout, yet an invalid one still stops the run.
    if (versao < 0 || versao > Ord(TOrviVersaoLeiauteSPEDContribuicoes::vlVersao320))
        throw sys::Exception("Valor informado inválido para ser convertido em TOrviCodVer");
    auto& r0000 = b0.Registro0000New();
    // The validation program takes only the layout in force for the period; the setting
    // (which offers the first four) is kept for the company but cannot choose another.
    r0000.COD_VER = ContribVersaoDoPeriodo(DATA_INCIO);
    if (r0000.COD_VER != static_cast<TOrviVersaoLeiauteSPEDContribuicoes>(versao))
        Linha("Leiaute " + ContribCodVerToStr(r0000.COD_VER) + " gerado: é o leiaute vigente no período (o "
              "configurado, " + ContribCodVerToStr(static_cast<TOrviVersaoLeiauteSPEDContribuicoes>(versao)) +
              ", não vale para ele)", kIconeEtapa);
    r0000.TIPO_ESCRIT = TOrviTipoEscrit::tpEscrOriginal;
    r0000.IND_SIT_ESP = TOrviIndSitEsp::indSitAbertura;
    r0000.NUM_REC_ANTERIOR.clear();
    r0000.NOME = Txt(emp, "RAZAO_EMP");
    r0000.CNPJ = Sem(emp, "CNPJ_EMP");
    r0000.UF = Txt(emp, "EST_EMP");
    // An empty or non-numeric municipality code becomes 0 instead of raising an error.
    r0000.COD_MUN = sys::StrToIntDef(Txt(emp, "CODIGO_MUNICIPIO"), 0);
    r0000.SUFRAMA.clear();
    r0000.IND_NAT_PJ = TOrviIndNatPJ::indNatPJSocEmpresariaGeral;
    r0000.IND_ATIV =
        Int(emp, "TIPO_ATIVIDADE_EFD") == 0 ? TOrviIndAtiv::indAtivIndustrial : TOrviIndAtiv::indAtivoOutros;
    b0.Registro0001New().IND_MOV = TOrviIndMov::imComDados;

    auto& r0100 = b0.Registro0100New();
    r0100.NOME = Txt(emp, "NOME_CONTADOR");
    r0100.CPF = Sem(emp, "CPF_CONTADOR");
    r0100.CRC = Sem(emp, "CRC_CONTADOR");
    r0100.CNPJ = Sem(emp, "CNPJ_CONTADOR");
    r0100.CEP = Sem(emp, "CEP_CONTADOR");
    r0100.END = Txt(emp, "END_CONTADOR");
    r0100.NUM = Txt(emp, "NUMERO_CONTADOR");
    r0100.BAIRRO = Txt(emp, "BAIRRO_CONTADOR");
    r0100.FONE = Sem(emp, "TEL_CONTADOR");
    r0100.FAX = Sem(emp, "FAX_CONTADOR");
    r0100.COD_MUN = sys::StrToIntDef(Txt(emp, "CODIGO_MUNICIPIO_CONTADOR"), 0);

    auto& r0110 = b0.Registro0110New();
    // Unlike the version, these settings are forced into range and not refused: a REGIME_APURACAO
    // of 7 becomes 2, and -1 becomes 0.
    r0110.COD_INC_TRIB = static_cast<TOrviCodIncTrib>(std::clamp(config("REGIME_APURACAO"), 0, 2));
    r0110.IND_APRO_CRED = static_cast<TOrviIndAproCred>(std::clamp(config("METODO"), 0, 1));
    r0110.COD_TIPO_CONT = static_cast<TOrviCodTipoCont>(std::clamp(config("TIPO_CONT"), 0, 1));

    // The CNPJ is copied when the lambda is created, so the 0000 fields must be filled before this
    // point. The account then carries the logged company's CNPJ even when it is added after the
    // loop over the companies.
    const auto conta = [&b0, cnpj = r0000.CNPJ] {
        auto& r0500 = b0.Registro0500New();
        r0500.DT_ALT = sys::EncodeDate(2011, 4, 1);
        r0500.COD_NAT_CC = TOrviNaturezaConta::ncgAtivo;
        r0500.IND_CTA = TOrviIndCTA::indCTASintetica;
        r0500.NIVEL = "0";
        r0500.COD_CTA = "01";
        r0500.NOME_CTA = "PLANO DE CONTAS PADRAO";
        r0500.COD_CTA_REF = "0";
        r0500.CNPJ_EST = cnpj;
    };
    if (!ProgramaNFe) conta();

    // In the SPED layout the participants, units and products are children of the 0140 before
    // them. Each company's 0140 must therefore be created first, and EmpresaGera set, because the
    // queries of Participantes and Produtos filter by it.
    for (int e : EmpresasDaRun()) {
        EmpresaGera = e;
        Consulta filha(*db_, *TREfd_, kSqlEmpresa);
        filha.P("CODEMP", e).Open();
        auto& r0140 = b0.Registro0140New();
        r0140.COD_EST = "01";
        r0140.NOME = Txt(filha, "RAZAO_EMP");
        r0140.CNPJ = Sem(filha, "CNPJ_EMP");
        r0140.UF = Txt(filha, "EST_EMP");
        r0140.IE = Sem(filha, "INSC_EMP");
        r0140.COD_MUN = sys::StrToIntDef(Txt(filha, "CODIGO_MUNICIPIO"), 0);
        r0140.IM = Sem(filha, "INSCRICAO_MUNICIPAL");
        r0140.SUFRAMA.clear();
        Participantes();
        Produtos();
    }
    // The NF-e program adds the account last and writes the block itself.
    if (ProgramaNFe) {
        conta();
        w.WriteBloco_0();
    }
}

void TDMefd::Participantes() {
    auto& b0 = PisCofins_->Bloco_0();
    auto participante = [&](Consulta& q, const std::string& codigo, const char* nome, const char* doc,
                            const char* ie, const char* end, const char* num, const char* bairro,
                            const std::string& quem) {
        // A missing document throws, and Gera then discards the whole file; the message names the
        // register to complete. The word in quem also selects the code column, so it must be
        // exactly "cliente" for customers.
        const std::string documento = Sem(q, doc);
        // No placeholder document: the register must be completed first.
        if (documento.empty())
            throw sys::Exception("O " + quem + " " + Txt(q, quem == "cliente" ? "COD_CLI" : "COD_FOR") + " (" +
                                 Txt(q, nome) + ") não tem CNPJ/CPF: informe o documento no cadastro antes de gerar "
                                 "o Sped Pis Cofins.");
        auto& r = b0.Registro0150New();
        // Customers and suppliers have separate numbering, so the supplier's code gets an F:
        // customer 15 is "15" and supplier 15 is "F15". Without it two participants could share
        // one code.
        r.COD_PART = codigo;
        r.NOME = Txt(q, nome);
        r.COD_PAIS = "1058";
        // A CPF has 11 digits and a CNPJ 14, so a length below 12 means a person. Only one of the
        // two fields is filled.
        if (documento.size() < 12)
            r.CPF = documento;
        else
            r.CNPJ = documento;
        r.IE = Sem(q, ie);
        r.COD_MUN = Int(q, "CODIGO_IBGE");
        r.END = Txt(q, end);
        r.NUM = Txt(q, num);
        r.BAIRRO = Txt(q, bairro);
    };
    Consulta cli(*db_, *TREfd_, SqlClientes(ProgramaNFe));
    cli.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    for (; !cli.Eof(); cli.Next())
        participante(cli, Txt(cli, "COD_CLI"), "NOME_CLI", "CNPJ_CLI", "INSC_ESTADUAL", "ENDRES_CLI", "NUMRES_CLI",
                     "BAIRES_CLI", "cliente");
    Consulta forn(*db_, *TREfd_, kSqlFornecedores);
    forn.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    for (; !forn.Eof(); forn.Next())
        participante(forn, "F" + Txt(forn, "COD_FOR"), "RAZAO_FOR", "CNPJ_FOR", "INSC_FOR", "END_FOR", "NUM_FOR",
                     "BAI_FOR", "fornecedor");
}

void TDMefd::Produtos() {
    auto& b0 = PisCofins_->Bloco_0();
    Consulta med(*db_, *TREfd_, kSqlMedidas);
    med.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    for (; !med.Eof(); med.Next()) {
        auto& r = b0.Registro0190New();
        r.UNID = Txt(med, "DESCRICAO");
        // The unit has no separate code here: its description serves as both identifier and text,
        // and UNID_INV in the 0200 refers to it by that same description.
        r.DESCR = r.UNID;
    }
    Consulta pro(*db_, *TREfd_, kSqlProdutos);
    pro.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera).Open();
    // One query object serves every product: it is closed, given the next COD_PRO and opened again
    // on each turn.
    Consulta alt(*db_, *TREfd_, kSqlAlterados);
    for (; !pro.Eof(); pro.Next()) {
        auto& r = b0.Registro0200New();
        r.COD_ITEM = CodItemEfd(Int(pro, "COD_PRO"), ProgramaNFe);
        r.DESCR_ITEM = Txt(pro, "NOME_PRO");
        r.COD_BARRA = Txt(pro, "CODIGO_BARRA_PRO");
        r.UNID_INV = Txt(pro, "DESCRICAO");
        r.TIPO_ITEM = FTIPO_ITEM<contrib::TOrviTipoItem>(Txt(pro, "EFD_TIPO"));
        r.COD_NCM = Txt(pro, "COD_NCM");
        r.ALIQ_ICMS = Val(pro, "ALIQUOTA_GRP");
        alt.Close();
        alt.Periodo(DATA_INCIO, DATA_Fim, EmpresaGera);
        alt.ParamByName("COD_PRO").SetAsInteger(Int(pro, "COD_PRO"));
        for (alt.Open(); !alt.Eof(); alt.Next()) {
            // A 0205 belongs to the 0200 created just before it, so the former descriptions must
            // be added before the loop moves on to the next product.
            auto& a = b0.Registro0205New();
            a.DESCR_ANT_ITEM = Txt(alt, "DESCRICAO_ANT");
            a.DT_INI = Data(alt, "DATA_INI");
            a.DT_FIM = Data(alt, "DATA_FIN");
        }
    }
    alt.Close();
}

void TDMefd::Bloco_a() {
    Linha("Processando bloco A", kIconeEtapa);
    // Declares the block as having no data; blocks D and F are handled the same way.
    PisCofins_->Bloco_A().RegistroA001New().IND_MOV = TOrviIndMov::imSemDados;
    PisCofins_->WriteBloco_A(true);
}

void TDMefd::Bloco_d() {
    Linha("Processando bloco D", kIconeEtapa);
    PisCofins_->Bloco_D().RegistroD001New().IND_MOV = TOrviIndMov::imSemDados;
    PisCofins_->WriteBloco_D();
}

void TDMefd::Bloco_f() {
    Linha("Processando bloco F", kIconeEtapa);
    PisCofins_->Bloco_F().RegistroF001New().IND_MOV = TOrviIndMov::imSemDados;
    PisCofins_->WriteBloco_F();
}

void TDMefd::FechaTudo() {
    PisCofins_->Bloco_1().Registro1001New().IND_MOV = TOrviIndMov::imSemDados;
    PisCofins_->WriteBloco_1();
    // Block 9 closes the file with the record counts, so it has to follow all the other blocks.
    // The commit after it ends the snapshot: no query of the run may come later.
    PisCofins_->WriteBloco_9();
    TREfd_->Commit();
}

// Tells whether the invoice has more than one receivable, which are found by the exact text "NF "
// plus the code. For invoice 123 a single "NF 123" row gives false and two give true; none also
// gives false.
bool TDMefd::BuscaPag(int codNF) {
    auto n = db::QueryInt(*TREfd_, "select count(*) from CONTAS_RECEBER where NUMDOCUMENTO_CTR = :DOC",
                          {{"DOC", db::Value("NF " + std::to_string(codNF))}}, 0);
    return n > 1;
}

// The same test for a purchase, but payables hold the bare code, without a prefix.
bool TDMefd::BuscaPagENT(int codEnt) {
    auto n = db::QueryInt(*TREfd_, "select count(*) from CONTAS_PAGAR where NUM_DOC_CTP = :DOC",
                          {{"DOC", db::Value(std::to_string(codEnt))}}, 0);
    return n > 1;
}

// An unknown CFOP or any value other than a capital S counts as no. Trim allows for a column
// padded with blanks.
bool TDMefd::CSOSN(int codCfo) {
    auto v = db::QueryString(*TREfd_, "select USA_CSOSN from CFOP where COD_CFO = :COD", {{"COD", db::Value(codCfo)}},
                             "");
    return Trim(v) == "S";
}

}  // namespace backoffice::fiscal
