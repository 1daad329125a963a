/*
 * Gives the shared console TConsoleContabil its NF-e side: notes read from NOTA_FISCAL, the paths
 * of their XML files, and the integration id written back. Filtra fills Linhas, and the row
 * numbers passed to the other methods index that list, so they hold only until it is replaced. A
 * note's status columns become one status text, which in turn decides its document type, its
 * letter and its folder. AtualizaEstacao copies the session's company into the station and has to
 * run again when the company changes.
 */
#include "nfeprogram/ger_onvio_nfe.h"

#include "nfeprogram/carta_correcao.h"

#include <common/senhas_tecnico.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cstdlib>
#include <stdexcept>

namespace nfeprogram {

namespace contabil = ::common::contabil;
namespace pdb = platform::db;
namespace sys = platform::sys;
namespace util = platform::util;

// The order decides: a note both transmitted and cancelled, "S" in each column, is CANCELADO. Only
// a capital "S" counts, with or without blanks around it.
std::string StatusGerOnvio(const std::string& cancelado, const std::string& inutilizado,
                           const std::string& transmitida) {
    if (util::Trim(cancelado) == "S") return "CANCELADO";
    if (util::Trim(inutilizado) == "S") return "INUTILIZADO";
    if (util::Trim(transmitida) == "S") return "ENVIADO";
    return "INDEFINIDO";
}

// Expects the exact texts StatusGerOnvio returns; INDEFINIDO, like any other text, gives Nenhum.
contabil::TipoRegistroContabil TipoGerOnvio(const std::string& status) {
    if (status == "ENVIADO") return contabil::TipoRegistroContabil::Autorizado;
    if (status == "CANCELADO") return contabil::TipoRegistroContabil::Cancelado;
    if (status == "INUTILIZADO") return contabil::TipoRegistroContabil::Inutilizado;
    return contabil::TipoRegistroContabil::Nenhum;
}

// There is no "none" here as in TipoGerOnvio: INUTILIZADO and INDEFINIDO both give "I".
std::string LetraOnvioGerOnvio(const std::string& status) {
    if (status == "ENVIADO") return "A";
    if (status == "CANCELADO") return "C";
    return "I";
}

namespace {

// Folder "/notas", year 2024 and name "x.xml" give "/notas/2024/x.xml", whether or not the folder
// came with its closing separator.
std::string NoAno(const std::string& pasta, int ano, const std::string& nome) {
    return sys::IncludeTrailingPathDelimiter(pasta) + std::to_string(ano) + "/" + nome;
}

// The current year's file, else the year before's when only that one exists.
std::string DoAnoOuAnterior(const std::string& pasta, int ano, const std::string& nome) {
    // Covers a note filed last year and handled in this one, going back one year only. When
    // neither file exists the current year's path is returned, so a result is no proof that the
    // file is there.
    const std::string atual = NoAno(pasta, ano, nome);
    if (sys::FileExists(atual)) return atual;
    const std::string anterior = NoAno(pasta, ano - 1, nome);
    return sys::FileExists(anterior) ? anterior : atual;
}

// Two digits, as the event file names carry the sequence: 3 gives "03" and 12 gives "12".
std::string Dois(int n) { return sys::FormatFloat("00", n); }

}  // namespace

// The three paths fill ArquivosContabil by position (authorised, event, voided), so their order
// must follow the order of its fields.
contabil::ArquivosContabil ArquivosGerOnvio(const PastasGerOnvio& p, const std::string& chave) {
    const std::string k = util::Trim(chave);
    return {DoAnoOuAnterior(p.Autorizadas, p.Ano, k + "-nfe.xml"),
            DoAnoOuAnterior(p.Eventos, p.Ano, "110111" + k + "01-procEventoNFe.xml"),
            DoAnoOuAnterior(p.Inutilizadas, p.Ano, k + "-procInutNFe.xml")};
}

std::string ArquivoCartaGerOnvio(const PastasGerOnvio& p, const std::string& chave, int seq) {
    // Sent last year, a letter is in last year's folder as the other files are.
    return DoAnoOuAnterior(p.Eventos, p.Ano, "110110" + util::Trim(chave) + Dois(seq) + "-procEventoNFe.xml");
}

// With letter "A", no configured folder, program folder "/app" and a note issued in March 2024,
// the path is "/app/XMLs/NFE/Transmitidas/NFe/202403/NFe/<chave>-nfe.xml". With "/dados/"
// configured it is "/dados/NFe/202403/NFe/<chave>-nfe.xml". The letter is tested first, so an
// unknown one gives an empty path even when a folder is configured.
std::string CaminhoXmlOnvioGerOnvio(const std::string& pastaParametro, const std::string& pastaPrograma,
                                    const std::string& letra, const std::string& chave, sys::TDateTime emissao) {
    std::string padrao;
    if (letra == "A") padrao = "XMLs/NFE/Transmitidas/NFe";
    else if (letra == "C") padrao = "XMLs/NFE/Canceladas/NFe";
    else if (letra == "I") padrao = "XMLs/NFE/Inutilizadas/NFe";
    else return "";
    const std::string pasta = util::Trim(pastaParametro).empty()
                                  ? sys::IncludeTrailingPathDelimiter(pastaPrograma) + padrao
                                  : sys::ExcludeTrailingPathDelimiter(util::Trim(pastaParametro)) + "/NFe";
    return pasta + "/" + sys::FormatDateTime("yyyymm", emissao) + "/NFe/" + util::Trim(chave) + "-nfe.xml";
}

// The station comes from a base class because bases are built before members: it already exists
// when TConsoleContabil receives it. Its values are filled in only by the call in the body.
TGerOnvioNFe::TGerOnvioNFe(TDM& dm, contabil::TQuorvela& lib)
    : EstacaoGerOnvio{}, TConsoleContabil(estacao, lib, contabil::kTextosConsoleNFe), dm_(dm) {
    AtualizaEstacao();
}

// These are taken from the session at the moment of the call. Filtra and PodeEnviarTodos therefore
// call this first, so that they do not work with a company left earlier.
void TGerOnvioNFe::AtualizaEstacao() {
    estacao.db = &dm_.IBDatabase();
    estacao.Pasta = dm_.Pasta();
    estacao.CodEmp = dm_.sessao.CodEmp;
    estacao.CnpjEmpNum = dm_.sessao.CnpjEmpNumeros;
}

void TGerOnvioNFe::Filtra(sys::TDateTime dtini, sys::TDateTime dtfim) {
    AtualizaEstacao();
    dtini_ = dtini;
    dtfim_ = dtfim;
    // Rows are gathered in a local list and moved to Linhas only after the commit, so a query that
    // fails halfway leaves the previous list whole.
    std::vector<LinhaGerOnvio> linhas;
    pdb::Database& db = dm_.IBDatabase();
    pdb::Transaction t(db, pdb::Isolation::ReadOnlyCommitted);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    // The cast drops the time of day, so both ends of the period count in full: a note issued at
    // 18:00 on the last day is included. The highest COD_NF comes first.
    q.SetSQL("SELECT STATUS_CANCELADO, STATUS_INUTILIZADO, STATUS_TRANSMITIDA, DATA_EMISSAO_NF, HORA_SAIDA_NF, "
             "SERIE_NOTA, NUMERO_NOTA_NF, CAST(VALOR_TOTAL_PROD_NF AS DECIMAL(18,2)) AS TOTAL, CHAVE_ACESSO_NFE, "
             "PROTOCOLO_NFE, ID_INTEG_ONVIO, COD_NF, DATAVALIDACAO, DATAINUTILIZACAO, DATACANCELAMENTO "
             "FROM NOTA_FISCAL WHERE COD_EMP = :EMP AND CAST(DATA_EMISSAO_NF AS DATE) BETWEEN :dtini AND :dtfim "
             "ORDER BY COD_NF DESC");
    q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("dtini").SetAsDate(dtini);
    q.ParamByName("dtfim").SetAsDate(dtfim);
    q.Open();
    // A null date becomes 0.0, so that value in a row means the column was empty.
    const auto data = [&](const char* campo) {
        const auto& f = q.FieldByName(campo);
        return f.IsNull() ? 0.0 : f.AsDateTime();
    };
    const auto texto = [&](const char* campo) { return util::Trim(q.FieldByName(campo).AsString()); };
    for (; !q.Eof(); q.Next()) {
        LinhaGerOnvio l;
        l.STATUS_CANCELADO = texto("STATUS_CANCELADO");
        l.STATUS_INUTILIZADO = texto("STATUS_INUTILIZADO");
        l.STATUS = StatusGerOnvio(l.STATUS_CANCELADO, l.STATUS_INUTILIZADO, texto("STATUS_TRANSMITIDA"));
        l.DATA_EMISSAO_NF = data("DATA_EMISSAO_NF");
        l.HORA_SAIDA_NF = data("HORA_SAIDA_NF");
        l.SERIE_NOTA = texto("SERIE_NOTA");
        l.NUMERO_NOTA_NF = q.FieldByName("NUMERO_NOTA_NF").AsInteger();
        l.TOTAL = q.FieldByName("TOTAL").AsCurrency();
        l.CHAVE_ACESSO_NFE = texto("CHAVE_ACESSO_NFE");
        l.PROTOCOLO_NFE = texto("PROTOCOLO_NFE");
        l.ID_INTEG_ONVIO = texto("ID_INTEG_ONVIO");
        l.COD_NF = q.FieldByName("COD_NF").AsInteger();
        l.DATAVALIDACAO = data("DATAVALIDACAO");
        l.DATAINUTILIZACAO = data("DATAINUTILIZACAO");
        l.DATACANCELAMENTO = data("DATACANCELAMENTO");
        linhas.push_back(std::move(l));
    }
    q.Close();
    escopo.Commit();
    Linhas = std::move(linhas);
}

// The row is not checked here: linha must be below Linhas.size().
contabil::DocumentoContabil TGerOnvioNFe::Documento(std::size_t linha) const {
    const LinhaGerOnvio& l = Linhas[linha];
    contabil::DocumentoContabil d;
    d.Codigo = l.COD_NF;
    d.Tipo = TipoGerOnvio(l.STATUS);
    d.LetraOnvio = LetraOnvioGerOnvio(l.STATUS);
    d.Chave = l.CHAVE_ACESSO_NFE;
    d.Id = l.ID_INTEG_ONVIO;
    // Series "001" becomes 1; a blank or non-numeric series becomes 0.
    d.Serie = std::atoi(l.SERIE_NOTA.c_str());
    d.Numero = l.NUMERO_NOTA_NF;
    d.Modelo = 55;
    d.Emissao = l.DATA_EMISSAO_NF;
    d.Validacao = l.DATAVALIDACAO;
    d.Cancelamento = l.DATACANCELAMENTO;
    d.Inutilizacao = l.DATAINUTILIZACAO;
    d.Nota = std::to_string(l.NUMERO_NOTA_NF);
    return d;
}

// Built from the session at each call and not stored, so a change of company or folder takes
// effect at once.
PastasGerOnvio TGerOnvioNFe::Pastas() const {
    const Sessao& s = dm_.sessao;
    return {s.PastaAutorizadasNFe, s.PastaEventosNFe, s.PastaInutilizadasNFe, AnoDasPastasNFe(s)};
}

contabil::ArquivosContabil TGerOnvioNFe::Arquivos(const contabil::DocumentoContabil& d) const {
    return ArquivosGerOnvio(Pastas(), d.Chave);
}

std::string TGerOnvioNFe::CaminhoXmlOnvio(const std::string& chave, const std::string& letra,
                                          sys::TDateTime emissao) const {
    static const char* const kColunas[][2] = {{"A", "PASTA_TRANSMITIDAS_DANFE"},
                                              {"C", "PASTA_CANCELADAS_DANFE"},
                                              {"I", "PASTA_INUTILIZADAS_DANFE"}};
    const char* coluna = nullptr;
    for (const auto& c : kColunas)
        if (letra == c[0]) coluna = c[1];
    if (!coluna) return "";
    // The company's own setting; an installation that set it on company 1 only keeps it.
    std::string pasta;
    // For company 5 the order is 5, then 1, stopping at the first folder that is not blank. A
    // missing row, a null and a blank all count as not set; if both fail, the path falls back to
    // the program's own folder.
    for (int emp : {dm_.sessao.CodEmp, 1}) {
        // A column name cannot be a query parameter, so it is joined to the text; it comes from
        // the fixed table above, not from the argument.
        const auto v = pdb::QueryValue(dm_.IBDatabase(),
                                       std::string("SELECT ") + coluna + " FROM PARAMETROS WHERE COD_EMP = :EMP",
                                       {{"EMP", emp}});
        pasta = v && !v->IsNull() ? util::Trim(v->AsString()) : std::string();
        if (!pasta.empty()) break;
    }
    return CaminhoXmlOnvioGerOnvio(pasta, dm_.Pasta(), letra, chave, emissao);
}

std::string TGerOnvioNFe::ArquivoOnvio(const contabil::DocumentoContabil& d) const {
    return CaminhoXmlOnvio(d.Chave, d.LetraOnvio, d.Emissao);
}

void TGerOnvioNFe::GravaIdDocumento(std::size_t linha, const std::string& id) {
    const int codNf = Linhas[linha].COD_NF;
    pdb::Database& db = dm_.IBDatabase();
    pdb::Transaction t(db);
    pdb::TransactionScope escopo(t);
    pdb::Query q(db, t);
    q.SetSQL("UPDATE NOTA_FISCAL SET ID_INTEG_ONVIO = :IDONVIO WHERE COD_EMP = :EMP AND COD_NF = :NNF");
    q.ParamByName("IDONVIO").SetAsString(id);
    q.ParamByName("EMP").SetAsInteger(dm_.sessao.CodEmp);
    q.ParamByName("NNF").SetAsInteger(codNf);
    q.ExecSQL();
    // Zero rows means the note is not in this company. Throwing here skips the commit and leaves
    // the list's id as it was.
    if (q.RowsAffected() != 1) throw std::runtime_error("Nota fiscal " + std::to_string(codNf) + " não encontrada");
    escopo.Commit();
    // Changed last, once the commit has gone through, so the list does not show an id the database
    // refused.
    Linhas[linha].ID_INTEG_ONVIO = id;
}

void TGerOnvioNFe::AposAutorizada(const contabil::DocumentoContabil& d) {
    // Every letter of the note goes again with its event file (one that has
    // none is passed over by EnviaCartaCorrecao itself).
    pdb::Database& db = dm_.IBDatabase();
    struct Carta {
        int seq;
        std::string correcao, dataHora;
    };
    // The letters are copied to memory and the transaction ends before the first one is sent, so
    // it is not held open during the sending.
    std::vector<Carta> cartas;
    {
        pdb::Transaction t(db, pdb::Isolation::ReadOnlyCommitted);
        pdb::TransactionScope escopo(t);
        pdb::Query q(db, t);
        q.SetSQL("SELECT SEQ, CORRECAO, DATA, DATA_AUT, HORA_AUT FROM NOTA_FISCAL_CCE WHERE COD_NF = :NF ORDER BY SEQ");
        q.ParamByName("NF").SetAsInteger(d.Codigo);
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const auto& aut = q.FieldByName("DATA_AUT");
            const auto& hora = q.FieldByName("HORA_AUT");
            // The authorisation date is preferred, with the letter's own date when there is none.
            // A missing time leaves just the date and a blank, as in "05/03/2024 ".
            const sys::TDateTime dia = aut.IsNull() ? q.FieldByName("DATA").AsDateTime() : aut.AsDateTime();
            cartas.push_back({q.FieldByName("SEQ").AsInteger(), q.FieldByName("CORRECAO").AsString(),
                              sys::FormatDateTime("dd/mm/yyyy", dia) + " " +
                                  (hora.IsNull() ? std::string() : sys::FormatDateTime("hh:nn:ss", hora.AsDateTime()))});
        }
        q.Close();
        escopo.Commit();
    }
    const std::string chave = util::Trim(d.Chave);
    // Sent in rising SEQ order. Each file is looked up by the letter's own sequence, and the
    // console's library instance is passed along.
    for (const Carta& c : cartas)
        EnviaCartaCorrecao(dm_, false, std::to_string(d.Serie), chave, config.AcessoEmpContabil,
                           std::to_string(d.Numero), c.dataHora, std::to_string(c.seq), c.correcao,
                           ArquivoCartaGerOnvio(Pastas(), chave, c.seq), &lib_);
}

// Answers with the reason that prevents the send, or an empty text when it may go ahead. It runs
// before the password prompt and again in EnviaTodos, so what changed while the prompt was open is
// noticed.
std::string TGerOnvioNFe::PodeEnviarTodos() {
    AtualizaEstacao();
    CarregaIni();
    if (!Configurado()) return contabil::kNaoConfigurado;
    if (Linhas.empty()) return contabil::kNenhumaSelecionada;
    return "";
}

bool TGerOnvioNFe::ConfereSenhaEnviaTodos(const std::string& digitada) {
    const Sessao& s = dm_.sessao;
    // Writes its line in a transaction of its own. It refers to this method's locals, so it is
    // good only for the duration of the call below.
    const auto registra = [&](const std::string& acao, const std::string& obs) {
        try {
            pdb::Database& db = dm_.IBDatabase();
            pdb::Transaction t(db);
            pdb::TransactionScope escopo(t);
            pdb::Query q(db, t);
            q.SetSQL("INSERT INTO LOGS (COD_EMP, MODULO, TABELA, USUARIO, ACAO, OBS) "
                     "VALUES (:EMP, 'MVNFe', 'SENHAS_TECNICO', :USU, :ACAO, :OBS)");
            q.ParamByName("EMP").SetAsInteger(s.CodEmp);
            q.ParamByName("USU").SetAsInteger(s.CodUsu);
            // Action and remark are cut to 100 and 400 characters.
            q.ParamByName("ACAO").SetAsString(util::Copy(acao, 1, 100));
            q.ParamByName("OBS").SetAsString(util::Copy(obs, 1, 400));
            q.ExecSQL();
            escopo.Commit();
        } catch (const std::exception&) {
            // The refusal stands without its audit line.
        }
    };
    // Only Aceita lets the send go on; any other result counts as a refusal.
    return common::ConfereSenhaTecnico(dm_.IBDatabase(), digitada, s.NomeUsu, "Enviar todos", registra) ==
           common::ResultadoSenhaTecnico::Aceita;
}

std::string TGerOnvioNFe::EnviaTodos() {
    const std::string antes = PodeEnviarTodos();
    if (!antes.empty()) return antes;
    // Read after PodeEnviarTodos, which has just loaded the settings this depends on.
    const bool onvio = config.TipoContabil == "2";
    std::string enviados, falhas;
    for (const contabil::EnvioContabil& v : EnviaTodosDocumentos()) {
        // Refused documents are left out of both lists, so they are not reported as failures.
        if (v.Recusado) continue;
        // v.Linha indexes the list as it stood during the send, so the numbers are collected
        // before AtualizaLista can replace it. Failures of notes 101 and 102 build " 101 102" and
        // read "Não enviados: 101 102".
        const std::string numero = " " + std::to_string(Linhas[v.Linha].NUMERO_NOTA_NF);
        (v.Enviado ? enviados : falhas) += numero;
    }
    if (onvio) AtualizaLista();
    // When nothing went through, this one message is the whole answer and the failed numbers are
    // not listed.
    if (enviados.empty()) return contabil::kNenhumEnviado;
    std::string r = "Os registros foram enviados para o Servidor contábil!";
    if (!falhas.empty()) r += "\r\nNão enviados:" + falhas;
    return r;
}

}  // namespace nfeprogram
