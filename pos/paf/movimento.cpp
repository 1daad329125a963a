/*
 * Builds the PAF movement file of one register and period, and the list of authenticated files
 * with their MD5 digests. GeraMovimento lets MontaMovimento fill the shared PAF object block by
 * block, then saves it. The R01 record comes first because the R02, R04 and R06 readers hang their
 * records on it. Those readers work in two passes: rows become records inside one read
 * transaction, with the database keys kept in local lists, and after the commit the lists drive
 * the change checks that set RegistroValido. Gera_RegistroN is a separate entry point that records
 * the digests in aac_, from where R01 takes the list's digest.
 */
#include "pos/paf/movimento.h"
#include "pos/paf/leitura.h"

#include <platform/db/dberror.h>
#include <platform/sys/datetime.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <stdexcept>

namespace pos::paf {

using namespace leitura;

namespace {

// The period's rows of one register, opened.
void AbrePeriodo(Query& q, const char* sql, TDateTime inicio, TDateTime fim, int caixa, int codEmp) {
    // The statement must name D1, D2, CAIXA and COD_EMP, as all four are bound here. The query is
    // left open for the caller to read and close.
    q.SetSQL(sql);
    q.ParamByName("D1").SetAsDate(inicio);
    q.ParamByName("D2").SetAsDate(fim);
    q.ParamByName("CAIXA").SetAsInteger(caixa);
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    q.Open();
}

// Ties a payment's database code to its record, because the record has no field for the code that
// the R07 check needs. The pointer is only borrowed: the record belongs to the list it was created
// in.
struct Pagamento {
    int codigo;
    fiscal::paf::TRegistroR07* r07;
};

// The payments of the coupon or document `coo` as R07 records of `dono`;
// `p` holds the payments' select.
template <class Dono>
void LePagamentos(Query& p, int coo, int caixa, int codEmp, Dono& dono, bool comGNF, std::vector<Pagamento>& pags) {
    // The caller sets the select once; here only the parameters change, so the same query serves
    // one coupon after another.
    Liga(p, {{"COO", coo}, {"CAIXA", caixa}, {"COD_EMP", codEmp}});
    p.Open();
    for (; !p.Eof(); p.Next()) {
        auto* r = dono.RegistroR07.New();
        r->CCF = Inteiro(p, "CCF");
        // Set only for the R06 documents; for coupons GNF keeps the record's default.
        if (comGNF) r->GNF = Inteiro(p, "GNF");
        r->MP = Texto(p, "MEIO_PAGAMENTO");
        r->VL_PAGTO = Moeda(p, "VALOR_PAGO");
        r->IND_EST = "N";
        r->VL_EST = Currency();
        // pags gathers the payments across calls, so one loop after the commit can check those of
        // the whole period.
        pags.push_back({Inteiro(p, "CODIGO"), r});
    }
    p.Close();
}

// Shared by coupons and other documents: both find their payments by COO within the register and
// company.
const char* const kSqlPagamentos =
    "SELECT * FROM MEIOS_PAGAMENTOS_ECF WHERE COO = :COO AND COD_CAI = :CAIXA AND COD_EMP = :COD_EMP ORDER BY CODIGO";

}  // namespace

std::string NomeArquivoMovimento(int iTag, TDateTime inicio, TDateTime fim, const std::string& codigoNacional,
                                 const std::string& numeroSerie) {
    if (iTag == 1) {
        // The serial number always fills 14 places: a longer one keeps its last 14 characters, a
        // shorter one gets zeros in front, so "AB123" becomes "000000000AB123". Only the final
        // date enters this name.
        std::string serie = numeroSerie.size() > 14 ? numeroSerie.substr(numeroSerie.size() - 14) : numeroSerie;
        if (serie.size() < 14) serie.insert(0, 14 - serie.size(), '0');
        return codigoNacional + serie + sys::FormatDateTime("ddmmyyyy", fim) + ".TXT";
    }
    // Any other tag names the file by both ends of the period, eight digits each, with nothing of
    // the register in it. Two registers over the same period therefore get the same name.
    return "RegistrosPAF" + sys::FormatDateTime("ddmmyyyy", inicio) + sys::FormatDateTime("ddmmyyyy", fim) + ".TXT";
}

TDescontoItem DescontoItemR05(Currency valorUnitario, Currency quantidade, Currency desconto) {
    TDescontoItem r;
    r.Desconto = desconto > Currency() ? desconto : Currency();
    r.Acrescimo = desconto < Currency() ? -desconto : Currency();
    r.Total = valorUnitario * quantidade - r.Desconto;
    return r;
}

// Carries the register's row from MontaMovimento to Gera_R01, so the row is read once and its
// transaction is closed before the records are built. temDataSB keeps a null date apart from day
// zero, which Data returns for both.
struct TMovimentoPAF::Ecf {
    std::string caminho, serie, mfAdicional, tipo, marca, modelo, versaoSB, cnpj, ie, codigoNacional, razao, im;
    TDateTime dataHoraSB = 0;
    bool temDataSB = false;
    int numeroUsuario = 0;
};

// PAF is lent the same aac and ead objects this class receives; they must outlive it.
TMovimentoPAF::TMovimentoPAF(ContextoJanelas& dm, TdmRegistrosdoPaf& registros, fiscal::paf::TOrviAAC* aac,
                             fiscal::paf::TOrviEAD* ead)
    : dm_(dm), registros_(registros), aac_(aac), ead_(ead) {
    PAF.SetEAD(ead);
    PAF.AAC = aac;
}

// Takes the lent pointers back while PAF still exists, since members are destroyed only after this
// body has run.
TMovimentoPAF::~TMovimentoPAF() {
    PAF.SetEAD(nullptr);
    PAF.AAC = nullptr;
}

// The result ends in a delimiter, so a file name can be appended directly.
std::string TMovimentoPAF::PastaArquivos() const {
    return sys::IncludeTrailingPathDelimiter(sys::MapWindowsPath(dm_.config.PastaPAF));
}

// Progress is optional: with no callback set the step passes silently.
void TMovimentoPAF::Passo(const std::string& texto) {
    if (Progresso) Progresso(texto);
}

namespace {

// The values go in the order the parameters have in the statement, not in the order of the calling
// method's arguments.
bool Check(TdmRegistrosdoPaf& r, const std::string& sql, const std::vector<Value>& v) { return r.NaoAlterado(sql, v); }

}  // namespace

bool TMovimentoPAF::Verifica_Alteracao_R01(int codEmp, int codCaixa) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R01(:CODEMP, :CODCAI );", {codEmp, codCaixa});
}
bool TMovimentoPAF::Verifica_Alteracao_R02(int codMapa, int codEmp, int codCaixa) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R02(:CODMAPA,:CODEMP, :CODCAI );",
                 {codMapa, codEmp, codCaixa});
}
bool TMovimentoPAF::Verifica_Alteracao_R03(int codMapa, int codGrp, int codEmp, int codCaixa) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R03(:CODMAPA,:CODGRP,:CODEMP, :CODCAI );",
                 {codMapa, codGrp, codEmp, codCaixa});
}
// The arguments come with the client before the sale, but the procedure takes the sale first, so
// the value list turns the two round.
bool TMovimentoPAF::Verifica_Alteracao_R04(int codCaixa, int codEmp, int codCli, int codVen) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R04(:CODCAI, :CODEMP, :CODVEN, :CODCLI );",
                 {codCaixa, codEmp, codVen, codCli});
}
// The procedure wants product, sale and item order, the reverse of the arguments; all are
// integers, so the compiler would not notice a swap.
bool TMovimentoPAF::Verifica_Alteracao_R05(int codEmp, int codCaixa, int ordem, int codVen, int codPro) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R05(:CODEMP, :CODCAI, :CODPRO, :CODVEN, :ORDEM );",
                 {codEmp, codCaixa, codPro, codVen, ordem});
}
bool TMovimentoPAF::Verifica_Alteracao_R06(int codigo, int codEmp, int codCaixa) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R06(:CODIGO, :CODEMP, :CODCAI );",
                 {codigo, codEmp, codCaixa});
}
bool TMovimentoPAF::Verifica_Alteracao_R07(int codEmp, int codCaixa, int codigo) {
    return Check(registros_, "select * from SP_VERIFICA_ALTERACAO_R07(:CODEMP, :CODCAI, :CODIGO );",
                 {codEmp, codCaixa, codigo});
}

std::string TMovimentoPAF::GeraMovimento(int numeroECF, TDateTime inicio, TDateTime fim, const std::string& parcial,
                                         int iTag) {
    const std::string arquivo = MontaMovimento(numeroECF, inicio, fim, parcial, iTag);
    // An empty name means MontaMovimento stopped and has already told the user, so nothing is
    // written or announced.
    if (arquivo.empty()) return "";
    // 6. Written through a temporary file and signed; a failure raises.
    if (!PAF.SaveToFile_RegistrosPAF(arquivo))
        throw std::runtime_error("Não foi possível gravar o arquivo " + arquivo);
    if (dm_.Aviso) dm_.Aviso("Arquivo " + arquivo + " gerado com sucesso", "Atenção", "INFO");
    return arquivo;
}

// Fills PAF without saving it and returns the full name the file is to have, or an empty string
// when it stopped early.
std::string TMovimentoPAF::MontaMovimento(int numeroECF, TDateTime inicio, TDateTime fim, const std::string& parcial,
                                          int iTag) {
    // 1. The register must be configured and the server reachable.
    std::string caminho;
    // This small read serves two checks at once: an exception means the server cannot be reached,
    // while a missing row or a blank path both leave caminho empty and count as not configured.
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        q.SetSQL("SELECT CAMINHO_BANCO FROM CAIXA WHERE COD_CAI = :COD_CAI AND COD_EMP = :COD_EMP");
        q.ParamByName("COD_CAI").SetAsInteger(numeroECF);
        q.ParamByName("COD_EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        if (!q.Eof()) caminho = util::Trim(Texto(q, "CAMINHO_BANCO"));
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        if (dm_.Aviso) dm_.Aviso("Sem Acesso ao servidor", "MVPDV", "ERRO");
        return "";
    }
    if (caminho.empty()) {
        if (dm_.Aviso) dm_.Aviso("Caixa desejado não configurado", "MVPDV", "ERRO");
        return "";
    }
    Passo("Gerando Registros do PAF-ECF");

    // 3. The register's identification.
    Ecf e;
    // Created on the first run and kept for later ones. The R02, R04 and R06 readers use it
    // without testing it, so it must exist before they are called.
    if (!tipoR_) tipoR_ = std::make_unique<Transaction>(dm_.IBDatabaseServer(), platform::db::Isolation::ReadOnlyCommitted);
    {
        TransactionScope scope(*tipoR_);
        Query q(dm_.IBDatabaseServer(), *tipoR_);
        q.SetSQL("SELECT C.*, E.RAZAO_EMP, E.INSCRICAO_MUNICIPAL FROM CAIXA C INNER JOIN EMPRESA E ON (E.COD_EMP = "
                 "C.COD_EMP) WHERE C.COD_CAI = :COD_CAI AND C.COD_EMP = :COD_EMP");
        q.ParamByName("COD_CAI").SetAsInteger(numeroECF);
        q.ParamByName("COD_EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        // Without a row, e keeps its defaults, temDataSB stays false and Gera_R01 raises before
        // any block is complete.
        if (!q.Eof()) {
            e.serie = Texto(q, "R01_NUMERO_SERIE");
            e.mfAdicional = util::Trim(Texto(q, "R01_MF_ADICIONAL"));
            e.tipo = Texto(q, "R01_TIPO_ECF");
            e.marca = Texto(q, "R01_MARCA_ECF");
            e.modelo = Texto(q, "R01_MODELO_ECF");
            e.versaoSB = Texto(q, "R01_VERSAO_SB");
            // Asked of the field itself, because Data turns a null into 0 and the difference would
            // be lost.
            e.temDataSB = !q.FieldByName("R01_DATAHORA_SB").IsNull();
            e.dataHoraSB = Data(q, "R01_DATAHORA_SB");
            e.cnpj = Texto(q, "R01_CNPJ_USUARIO");
            e.ie = Texto(q, "R01_IE_USUARIO");
            e.numeroUsuario = Inteiro(q, "R01_NUMERO_USUARIO");
            e.codigoNacional = Texto(q, "CODIGO_NACIONAL_IDENTIFICACAO");
            e.razao = Texto(q, "RAZAO_EMP");
            e.im = Texto(q, "INSCRICAO_MUNICIPAL");
        }
        q.Close();
        scope.Commit();
    }

    // 4. The file's name.
    const std::string nome = NomeArquivoMovimento(iTag, inicio, fim, util::Trim(e.codigoNacional), util::Trim(e.serie));
    const std::string pasta = PastaArquivos();
    sys::ForceDirectories(pasta);
    const std::string arquivo = pasta + nome;

    // 5. The blocks.
    PAF.LimparTodosRegistros();
    // The Monta calls below take no target argument; the blocks they build go into the PAF set
    // here, so this comes before them.
    registros_.PAF = &PAF;
    Passo("Gerando Registros R01");
    // Has to run before the next three: they attach their records to the R01 created here and use
    // the user number it stores.
    Gera_R01(numeroECF, inicio, fim, e);
    Passo("Gerando Registros R02, R03");
    Gera_R02(numeroECF, inicio, fim);
    Passo("Gerando Registros R04, R05");
    Gera_R04(numeroECF, inicio, fim);
    Passo("Gerando Registros R06");
    Gera_R06(numeroECF, inicio, fim);
    Passo("Gerando Registros A2");
    // From here on the blocks come from registros_. P2 takes no period, and E2 and E3 take parcial
    // in its place.
    registros_.MontaA2_MeiosPagamento(inicio, fim);
    Passo("Gerando Registros H2");
    registros_.MontaRegistrosH2(inicio, fim);
    Passo("Gerando Registros P2");
    registros_.MontaP2_Produtos();
    Passo("Gerando Registros D2, D3, D4");
    registros_.MontaRegistrosD(inicio, fim);
    Passo("Gerando Registros E2, E3");
    registros_.MontaE_Estoque(parcial);
    Passo("Gerando Registros S2, S3");
    registros_.MontaRegistrosS(inicio, fim);
    return arquivo;
}

void TMovimentoPAF::Gera_R01(int caixa, TDateTime inicio, TDateTime fim, const Ecf& e) {
    auto& lista = PAF.PAF_R.RegistroR01();
    // The list is emptied so that it holds exactly one record, the one the other readers fetch as
    // Items(0).
    lista.Clear();
    auto* r = lista.New();
    r->NUM_FAB = e.serie;
    r->MF_ADICIONAL = e.mfAdicional;
    r->TIPO_ECF = e.tipo;
    r->MARCA_ECF = e.marca;
    r->MODELO_ECF = e.modelo;
    r->VERSAO_SB = e.versaoSB;
    // A missing installation date stops the whole file, since the record would otherwise carry day
    // zero as if it were real.
    if (!e.temDataSB) throw std::runtime_error("Data de instalação do software básico do ECF não informada");
    // A TDateTime counts days, with the time as the fraction: 45000.75 splits into day 45000 and
    // 0.75, which is 18:00.
    r->DT_INST_SB = std::floor(e.dataHoraSB);
    r->HR_INST_SB = e.dataHoraSB - std::floor(e.dataHoraSB);
    r->NUM_SEQ_ECF = caixa;
    r->CNPJ = e.cnpj;
    r->IE = e.ie;
    // The version in Identidade is the fallback; the one in aac_ replaces it only when it is not
    // blank.
    std::string versaoER = Identidade.VersaoER;
    if (aac_) {
        const auto& id = aac_->IdentPAF();
        r->CNPJ_SH = id.Empresa.CNPJ();
        r->IE_SH = id.Empresa.IE();
        r->IM_SH = id.Empresa.IM();
        r->NOME_SH = id.Empresa.RazaoSocial;
        r->NOME_PAF = id.Paf.Nome;
        r->VER_PAF = id.Paf.Versao();
        // The digest Gera_RegistroN last stored in aac_. That method has to run first for R01 to
        // name the current list.
        r->COD_MD5 = id.ArquivoListaAutenticados.MD5();
        if (!util::Trim(id.VersaoER).empty()) versaoER = id.VersaoER;
    }
    std::string er = ContextoJanelas::RetiraPonto(versaoER);
    // Short versions get leading zeros up to four characters: "206" becomes "0206".
    if (er.size() < 4) er.insert(0, 4 - er.size(), '0');
    r->ER_PAF_ECF = er;
    r->DT_INI = inicio;
    r->DT_FIN = fim;
    r->InclusaoExclusao = registros_.Verifica_IncExc_R01(inicio, fim);
    r->RegistroValido = Verifica_Alteracao_R01(dm_.sessao.CodEmp, caixa);

    // The opening records of the other blocks take the same CNPJ as R01, so the file identifies
    // one establishment throughout.
    auto& u1 = PAF.PAF_U.RegistroU1;
    u1.CNPJ = e.cnpj;
    u1.IE = e.ie;
    u1.IM = e.im;
    u1.RAZAOSOCIAL = e.razao;
    u1.InclusaoExclusao = registros_.Verifica_IncExc_U1(inicio, fim);
    PAF.PAF_P.RegistroP1.CNPJ = e.cnpj;
    PAF.PAF_E.RegistroE1.CNPJ = e.cnpj;
    PAF.PAF_D.RegistroD1.CNPJ = e.cnpj;
    // Kept for NUM_USU in the R02, R04 and R06 records, whose own queries do not read it.
    numeroUsuario_ = e.numeroUsuario;
}

void TMovimentoPAF::Gera_R02(int caixa, TDateTime inicio, TDateTime fim) {
    // Relies on Gera_R01 having created the record; the list has no other entry.
    auto* r01 = PAF.PAF_R.RegistroR01().Items(0);
    // Pairs the map's database code with its record, for reading the map's items and for the check
    // after the commit.
    struct Mapa {
        int codigo;
        fiscal::paf::TRegistroR02* r02;
    };
    std::vector<Mapa> mapas;
    struct Tot {
        int mapa, grp;
        fiscal::paf::TRegistroR03* r03;
    };
    std::vector<Tot> tots;
    {
        TransactionScope scope(*tipoR_);
        Query q(dm_.IBDatabaseServer(), *tipoR_);
        AbrePeriodo(q,
                    "SELECT * FROM MAPA_RESUMO WHERE DATA BETWEEN :D1 AND :D2 AND CHECKOUT = :CAIXA AND COD_EMP = "
                    ":COD_EMP ORDER BY CONT_REDUCAO",
                    inicio, fim, caixa, dm_.sessao.CodEmp);
        for (; !q.Eof(); q.Next()) {
            auto* r = r01->RegistroR02().New();
            r->NUM_USU = numeroUsuario_;
            r->CRZ = Inteiro(q, "CONT_REDUCAO");
            r->COO = Inteiro(q, "COO_FINAL");
            r->CRO = Inteiro(q, "CONTADOR_REINICIO_OPERACAO");
            r->DT_MOV = Data(q, "DATA");
            r->DT_EMI = Data(q, "DATA_EMISSAO");
            const TDateTime h = Data(q, "HORA_EMISSAO");
            // Only the fraction is kept, so a day stored along with the time does not reach the
            // record.
            r->HR_EMI = h - std::floor(h);
            r->VL_VBD = Moeda(q, "VENDA_BRUTA");
            r->PAR_ECF = "N";
            mapas.push_back({Inteiro(q, "CODIGO"), r});
        }
        q.Close();
        Query i(dm_.IBDatabaseServer(), *tipoR_);
        // One statement for the items of each map, bound and reopened per map once the outer query
        // is closed.
        i.SetSQL("SELECT * FROM ITENS_MAPA_RESUMO WHERE CODIGO = :CODIGO ORDER BY CODIGO, COD_GRP");
        for (const Mapa& m : mapas) {
            i.ParamByName("CODIGO").SetAsInteger(m.codigo);
            i.Open();
            for (; !i.Eof(); i.Next()) {
                auto* t = m.r02->RegistroR03.New();
                t->TOT_PARCIAL = Texto(i, "INDICE_R03");
                t->VL_ACUM = Moeda(i, "VALOR");
                // The check needs the map and the group, neither of which the R03 record holds, so
                // both travel beside the pointer.
                tots.push_back({m.codigo, Inteiro(i, "COD_GRP"), t});
            }
            i.Close();
        }
        scope.Commit();
    }
    // The checks run their own statements through registros_, so they wait until the read
    // transaction has been committed.
    for (const Mapa& m : mapas) m.r02->RegistroValido = Verifica_Alteracao_R02(m.codigo, dm_.sessao.CodEmp, caixa);
    for (const Tot& t : tots)
        t.r03->RegistroValido = Verifica_Alteracao_R03(t.mapa, t.grp, dm_.sessao.CodEmp, caixa);
}

void TMovimentoPAF::Gera_R04(int caixa, TDateTime inicio, TDateTime fim) {
    auto* r01 = PAF.PAF_R.RegistroR01().Items(0);
    // coo finds the coupon's payments; codVen finds its items and, with codCli, feeds the R04
    // check.
    struct Cupom {
        int codVen, codCli, coo;
        fiscal::paf::TRegistroR04* r04;
    };
    std::vector<Cupom> cupons;
    // Besides the keys of the R05 check it carries the product's tax group, from which the
    // totalizer index is looked up after the commit.
    struct Item {
        int codVen, ordem, codPro, grupo;
        fiscal::paf::TRegistroR05* r05;
    };
    std::vector<Item> itens;
    std::vector<Pagamento> pags;
    {
        TransactionScope scope(*tipoR_);
        Query q(dm_.IBDatabaseServer(), *tipoR_);
        // The LEFT JOIN keeps sales without a customer, whose name and CNPJ then come out empty.
        // Sales with no coupon number are left out.
        AbrePeriodo(q,
                    "SELECT V.*, C.NOME_CLI, C.CNPJ_CLI FROM VENDAS V LEFT JOIN CLIENTE C ON (C.COD_CLI = V.COD_CLI) "
                    "WHERE V.DATA_VEN BETWEEN :D1 AND :D2 AND V.COD_CAI = :CAIXA AND V.COD_EMP = :COD_EMP AND "
                    "V.CUPOM_FISCAL_VEN IS NOT NULL ORDER BY V.COD_VEN",
                    inicio, fim, caixa, dm_.sessao.CodEmp);
        for (; !q.Eof(); q.Next()) {
            auto* r = r01->RegistroR04().New();
            r->NUM_USU = numeroUsuario_;
            r->NUM_CONT = Inteiro(q, "R04_CCF");
            r->COO = Inteiro(q, "CUPOM_FISCAL_VEN");
            r->DT_INI = Data(q, "DATA_VEN");
            r->SUB_DOCTO = Moeda(q, "TOTAL_VEN");
            const Currency d = Moeda(q, "DESCONTO_VEN");
            // The sign is dropped, so 5.00 and -5.00 are both written as 5.00.
            r->SUB_DESCTO = d < Currency() ? -d : d;
            r->TP_DESCTO = "V";
            r->SUB_ACRES = Currency();
            r->TP_ACRES = "V";
            r->VL_TOT = Moeda(q, "TOTAL_VEN");
            r->CANC = Inteiro(q, "CANCELADA_VEN") != 0 ? "S" : "N";
            r->VL_CA = Currency();
            r->ORDEM_DA = "D";
            r->NOME_CLI = Texto(q, "NOME_CLI");
            r->CNPJ_CPF = SemMascara(Texto(q, "CNPJ_CLI"));
            cupons.push_back({Inteiro(q, "COD_VEN"), Inteiro(q, "COD_CLI"), r->COO, r});
        }
        q.Close();
        Query i(dm_.IBDatabaseServer(), *tipoR_);
        // The unit is a LEFT JOIN, so an item whose product has no unit still gets its R05 record,
        // with an empty UN_MED.
        i.SetSQL("SELECT I.*, P.CODIGO_BARRA_PRO, P.DESC_CUPOM, P.TIPO_PRODUCAO, P.ICMS_CF_EST, U.DESCRICAO FROM "
                 "ITENS_VENDA I INNER JOIN PRODUTO P ON (P.COD_PRO = I.COD_PRO) LEFT JOIN UNIDADE_MEDIDA U ON "
                 "(U.CODIGO = P.CODIGO_UNIDADE_SAIDA) WHERE I.COD_VEN = :COD_VEN ORDER BY I.COD_VEN, I.ORDEM");
        Query p(dm_.IBDatabaseServer(), *tipoR_);
        p.SetSQL(kSqlPagamentos);
        for (const Cupom& c : cupons) {
            i.ParamByName("COD_VEN").SetAsInteger(c.codVen);
            i.Open();
            for (; !i.Eof(); i.Next()) {
                auto* r = c.r04->RegistroR05.New();
                r->NUM_ITEM = Inteiro(i, "ORDEM");
                r->COD_ITEM = Texto(i, "CODIGO_BARRA_PRO");
                r->DESC_ITEM = Texto(i, "DESC_CUPOM");
                r->QTDE_ITEM = Moeda(i, "QUANT");
                r->UN_MED = Texto(i, "DESCRICAO");
                r->VL_UNIT = Moeda(i, "VALOR");
                // The item's DESCONTO may carry either sign; the helper decides whether it goes
                // into the discount or the surcharge field.
                const TDescontoItem d = DescontoItemR05(r->VL_UNIT, r->QTDE_ITEM, Moeda(i, "DESCONTO"));
                r->DESCTO_ITEM = d.Desconto;
                r->ACRES_ITEM = d.Acrescimo;
                r->VL_TOT_ITEM = d.Total;
                r->IND_CANC = Inteiro(i, "CANCELADO") == 1 ? "S" : "N";
                r->QTDE_CANC = r->VL_CANC = r->VL_CANC_ACRES = Currency();
                r->IAT = "T";
                r->IPPT = Texto(i, "TIPO_PRODUCAO");
                r->QTDE_DECIMAL = 3;
                r->VL_DECIMAL = 2;
                itens.push_back({c.codVen, r->NUM_ITEM, Inteiro(i, "COD_PRO"), Inteiro(i, "ICMS_CF_EST"), r});
            }
            i.Close();
            // Payments are read by coupon number rather than sale code, and without GNF.
            LePagamentos(p, c.coo, caixa, dm_.sessao.CodEmp, *c.r04, false, pags);
        }
        scope.Commit();
    }
    for (const Cupom& c : cupons)
        c.r04->RegistroValido = Verifica_Alteracao_R04(caixa, dm_.sessao.CodEmp, c.codCli, c.codVen);
    // COD_TOT_PARC stays unset through the reading loop and is filled only here, with one lookup
    // per item by register, company and tax group.
    for (const Item& i : itens) {
        i.r05->COD_TOT_PARC = dm_.BuscaIndiceRR(caixa, dm_.sessao.CodEmp, i.grupo);
        i.r05->RegistroValido = Verifica_Alteracao_R05(dm_.sessao.CodEmp, caixa, i.ordem, i.codVen, i.codPro);
    }
    for (const Pagamento& p : pags) p.r07->RegistroValido = Verifica_Alteracao_R07(dm_.sessao.CodEmp, caixa, p.codigo);
}

// Follows the pattern of Gera_R04 for the register's other documents, which have payments but no
// items. DATA_FINAL decides whether a document falls in the period.
void TMovimentoPAF::Gera_R06(int caixa, TDateTime inicio, TDateTime fim) {
    auto* r01 = PAF.PAF_R.RegistroR01().Items(0);
    struct Doc {
        int codigo;
        fiscal::paf::TRegistroR06* r06;
    };
    std::vector<Doc> docs;
    std::vector<Pagamento> pags;
    {
        TransactionScope scope(*tipoR_);
        Query q(dm_.IBDatabaseServer(), *tipoR_);
        AbrePeriodo(q,
                    "SELECT * FROM OUTROS_DOCUMENTOS_ECF WHERE DATA_FINAL BETWEEN :D1 AND :D2 AND COD_CAI = :CAIXA AND "
                    "COD_EMP = :COD_EMP ORDER BY CODIGO",
                    inicio, fim, caixa, dm_.sessao.CodEmp);
        for (; !q.Eof(); q.Next()) {
            auto* r = r01->RegistroR06().New();
            r->NUM_USU = numeroUsuario_;
            r->COO = Inteiro(q, "COO");
            r->GNF = Inteiro(q, "GNF");
            r->GRG = Inteiro(q, "GRG");
            r->CDC = Inteiro(q, "CDC");
            r->DENOM = Texto(q, "DESCRICAO");
            r->DT_FIN = Data(q, "DATA_FINAL");
            const TDateTime h = Data(q, "HORA_FINAL");
            r->HR_FIN = h - std::floor(h);
            docs.push_back({Inteiro(q, "CODIGO"), r});
        }
        q.Close();
        Query p(dm_.IBDatabaseServer(), *tipoR_);
        p.SetSQL(kSqlPagamentos);
        // Here comGNF is true, so each payment also carries the GNF read from its own row.
        for (const Doc& d : docs) LePagamentos(p, d.r06->COO, caixa, dm_.sessao.CodEmp, *d.r06, true, pags);
        scope.Commit();
    }
    for (const Doc& d : docs) d.r06->RegistroValido = Verifica_Alteracao_R06(d.codigo, dm_.sessao.CodEmp, caixa);
    for (const Pagamento& p : pags) p.r07->RegistroValido = Verifica_Alteracao_R07(dm_.sessao.CodEmp, caixa, p.codigo);
}

std::string TMovimentoPAF::Gera_RegistroN(const std::string& pasta) {
    const std::string dir = sys::IncludeTrailingPathDelimiter(pasta);
    PAF.SetPath(dir);
    auto& n = PAF.PAF_N;
    // PAF_N is filled afresh on each call, so the files of an earlier run are not listed twice.
    n.LimpaRegistros();
    fiscal::paf::TOrviEAD& ead = PAF.GetOrviEAD();
    if (aac_) {
        const auto& id = aac_->IdentPAF();
        n.RegistroN1.CNPJ = id.Empresa.CNPJ();
        n.RegistroN1.IE = id.Empresa.IE();
        n.RegistroN1.IM = id.Empresa.IM();
        n.RegistroN1.UF = id.Empresa.Uf;
        // Accents are removed from the two names in this block, while R01 takes them as they
        // stand.
        n.RegistroN1.RAZAOSOCIAL = util::RemoveAccents(id.Empresa.RazaoSocial);
        n.RegistroN2.LAUDO = id.NumeroLaudo;
        n.RegistroN2.NOME = util::RemoveAccents(id.Paf.Nome);
        n.RegistroN2.VERSAO = ContextoJanelas::RetiraPonto(id.Paf.Versao());
        // Emptied for the same reason as the N3 list: the loop below adds each file again.
        aac_->IdentPAF().OutrosArquivos.Clear();
    }
    for (const std::string& nome : Identidade.ArquivosAutenticados) {
        // The name is matched without regard to case, but the record keeps the spelling from
        // Identidade. A file that is not found raises before the list is written, so an earlier
        // list file stays as it was.
        const std::string arquivo = sys::FindFileNoCase(dir, nome);
        if (!sys::FileExists(arquivo)) throw std::runtime_error("Arquivo não encontrado: " + dir + nome);
        const std::string md5 = ead.MD5FromFile(arquivo);
        auto* n3 = n.RegistroN3.New();
        n3->NOME_ARQUIVO = nome;
        n3->MD5 = md5;
        if (aac_) {
            const int i = aac_->IdentPAF().OutrosArquivos.Add(nome);
            aac_->IdentPAF().OutrosArquivos[i]->SetMD5(md5);
        }
    }
    const std::string lista = dir + "MVPDvGen.txt";
    if (!PAF.SaveToFile_N(lista)) throw std::runtime_error("Não foi possível gravar o arquivo " + lista);
    // The digest is taken from the saved list itself, so it changes whenever a listed file's
    // digest does. It must follow the save.
    const std::string md5 = ead.MD5FromFile(lista);
    if (aac_) {
        auto& id = aac_->IdentPAF();
        id.ArquivoListaAutenticados.SetNome("MVPDvGen.txt");
        id.ArquivoListaAutenticados.SetMD5(md5);
        id.Paf.PrincipalExe.SetNome(Identidade.PrincipalExe);
        const std::string principal = sys::FindFileNoCase(dir, Identidade.PrincipalExe);
        // Unlike the listed files, a missing main executable raises nothing; its MD5 in aac_ just
        // keeps the value it had.
        if (sys::FileExists(principal)) id.Paf.PrincipalExe.SetMD5(ead.MD5FromFile(principal));
    }
    if (dm_.Aviso) dm_.Aviso("Arquivo auxiliar MD5 :\r" + lista, "Arquivo MD5", "INFO");
    // Every coupon from now on prints the digest of the list just written.
    if (ECF) ECF->ECF().InfoRodapeCupom().SetMD5(md5 + "\n");
    return md5;
}

}  // namespace pos::paf
