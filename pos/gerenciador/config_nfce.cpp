/*
 * Reads and writes the NFC-e settings held in the company's PARAMETROS row and the register's
 * CAIXA row, and reads the last sales and their items for the ticket reprint. Carrega fills a
 * DadosNFCe, the caller edits it and Grava writes it back; ConsultaWebService goes through Grava
 * before it configures the component and asks the status. Company and register are taken from
 * dm.sessao at each call, so the session has to be filled first. The queries here run on the
 * server transaction, IBTRServer.
 */
#include "pos/gerenciador/config_nfce.h"

#include "pos/core/nfce.h"
#include "pos/gerenciador/gerenciador.h"
#include "pos/core/consulta.h"

#include <common/serie_nfce.h>

#include <platform/cert/stored_secret.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

namespace pos::gerenciador {

namespace cert = platform::cert;

// `senha` goes in as the store's default password for the whole folder. The store is a temporary,
// gone once the list is returned.
std::vector<cert::StoreEntry> CertificadosDaPasta(const std::string& pasta, const std::string& senha) {
    cert::StoreSettings s;
    s.folder = pasta;
    s.defaultPassword = senha;
    return cert::CertificateStore(s).list();
}

// The lambda keeps `this`, so the function must not outlive the object, and a copy of the object
// would still configure through the first one.
TConfigNFCe::TConfigNFCe(TDM& dm) : dm_(dm) {
    Configura = [this](fiscal::nfe::TOrviNFe& nfce) { ConfiguraNFCe(dm_, nfce); };
}

// A missing row is no error: its fields keep the defaults of DadosNFCe, so a company without a
// PARAMETROS row comes back with NFCE_AMBIENTE 1 and empty texts.
DadosNFCe TConfigNFCe::Carrega() {
    DadosNFCe d;
    const int emp = dm_.sessao.CodEmp;
    TransactionScope scope(dm_.IBTRServer());
    Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
    q.SetSQL("select NUMERO_SERIE_CERTIFICADO, SENHA_CERTIFICADO, NFCE_ID_TOKEN, NFCE_TOKEN, NFCE_AMBIENTE from "
             "parametros where cod_emp=:cod_emp");
    q.ParamByName("cod_emp").SetAsInteger(emp);
    q.Open();
    if (!q.Eof()) {
        d.NUMERO_SERIE_CERTIFICADO = util::Trim(q.FieldByName("NUMERO_SERIE_CERTIFICADO").AsString());
        // The context is built from the column name and the company. Grava seals with the same
        // pair, so the two calls have to change together.
        d.SENHA_CERTIFICADO = cert::openStored(q.FieldByName("SENHA_CERTIFICADO").AsString(),
                                               cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", emp));
        d.NFCE_ID_TOKEN = util::Trim(q.FieldByName("NFCE_ID_TOKEN").AsString());
        d.NFCE_TOKEN = cert::openStored(q.FieldByName("NFCE_TOKEN").AsString(),
                                        cert::storedContext("PARAMETROS.NFCE_TOKEN", emp));
        d.NFCE_AMBIENTE = q.FieldByName("NFCE_AMBIENTE").AsInteger();
    }
    q.Close();
    q.SetSQL("select NFCE_SERIE, NFCE_NUMERO from CAIXA where cod_emp=:cod_emp and cod_cai=:cod_cai");
    q.ParamByName("cod_emp").SetAsInteger(emp);
    q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
    q.Open();
    if (!q.Eof()) {
        d.NFCE_SERIE = q.FieldByName("NFCE_SERIE").AsInteger();
        d.NFCE_NUMERO = q.FieldByName("NFCE_NUMERO").AsInteger();
    }
    q.Close();
    scope.Commit();
    return d;
}

// Overwrites all five PARAMETROS columns with what `d` holds, so a caller that changes one field
// should start from Carrega's result, or the others are lost.
std::string TConfigNFCe::Grava(const DadosNFCe& d, bool caixa) {
    const int emp = dm_.sessao.CodEmp;
    TransactionScope scope(dm_.IBTRServer());
    Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
    if (caixa) {
        // As the start checks it: a register of mirror sales only (TP_EMISSAO 2) issues none.
        q.SetSQL("select COALESCE(TP_EMISSAO, 0) from CAIXA where cod_emp=:cod_emp and cod_cai=:cod_cai");
        q.ParamByName("cod_emp").SetAsInteger(emp);
        q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
        q.Open();
        // A register without a row counts as one that issues, so the series is still checked; a
        // null TP_EMISSAO reads as 0 and is checked too.
        const bool emite = q.Eof() || q.Fields(0).AsInteger() != 2;
        q.Close();
        const common::OutroCaixaDaSerie outro =
            emite ? common::OutroCaixaNaSerie(dm_.IBTRServer(), emp, dm_.sessao.CodCaixa, d.NFCE_SERIE)
                  : common::OutroCaixaDaSerie{};
        // Leaves before the first update and without Commit, so the PARAMETROS columns stay as
        // they were as well.
        if (outro.caixa) return common::TextoSerieEmUso(d.NFCE_SERIE, outro);
    }
    q.SetSQL("update parametros set NUMERO_SERIE_CERTIFICADO=:SERIE, SENHA_CERTIFICADO=:SENHA, NFCE_ID_TOKEN=:ID, "
             "NFCE_TOKEN=:CSC, NFCE_AMBIENTE=:AMB where cod_emp=:cod_emp");
    q.ParamByName("SERIE").SetAsString(util::Trim(d.NUMERO_SERIE_CERTIFICADO));
    // An empty password is stored as empty text and not sealed, which is how the user clears it;
    // the CSC below follows the same rule.
    q.ParamByName("SENHA").SetAsString(
        d.SENHA_CERTIFICADO.empty() ? std::string()
                                    : cert::sealStored(d.SENHA_CERTIFICADO,
                                                       cert::storedContext("PARAMETROS.SENHA_CERTIFICADO", emp)));
    q.ParamByName("ID").SetAsString(util::Trim(d.NFCE_ID_TOKEN));
    q.ParamByName("CSC").SetAsString(
        d.NFCE_TOKEN.empty() ? std::string()
                             : cert::sealStored(d.NFCE_TOKEN, cert::storedContext("PARAMETROS.NFCE_TOKEN", emp)));
    // Only an exact 0 is kept as production. Any other value, such as 2 or -1, is stored as 1,
    // homologation.
    q.ParamByName("AMB").SetAsInteger(d.NFCE_AMBIENTE == 0 ? 0 : 1);
    q.ParamByName("cod_emp").SetAsInteger(emp);
    q.ExecSQL();
    // Same scope as the update above: the company's settings and the register's series and number
    // are committed together or not at all.
    if (caixa) {
        q.SetSQL("update CAIXA set NFCE_SERIE=:S, NFCE_NUMERO=:N where cod_emp=:cod_emp and cod_cai=:cod_cai");
        q.ParamByName("S").SetAsInteger(d.NFCE_SERIE);
        q.ParamByName("N").SetAsInteger(d.NFCE_NUMERO);
        q.ParamByName("cod_emp").SetAsInteger(emp);
        q.ParamByName("cod_cai").SetAsInteger(dm_.sessao.CodCaixa);
        q.ExecSQL();
    }
    scope.Commit();
    return {};
}

// `d` is not handed to Configura, so what was typed can reach the component only through what
// Grava stores first. With `caixa` false the series and number in `d` are not written and Grava
// has no refusal to return. A failed save leaves as an exception; a failed configuration comes
// back as text with `tipo` "ERRO".
std::string TConfigNFCe::ConsultaWebService(const DadosNFCe& d, fiscal::nfe::TOrviNFe& nfce, std::string& tipo) {
    Grava(d, false);
    try {
        Configura(nfce);
    } catch (const std::exception& e) {
        tipo = "ERRO";
        return std::string("ERRO NFCe: ") + e.what();
    }
    return ConsultaStatusServico(nfce, tipo);
}

// The latest sales are those with the highest COD_VEN. A null IMPRIME_FICHA counts as 'N', so such
// a register gets an empty list, and a null date becomes 0.
std::vector<VendaFicha> UltimasVendasFicha(TDM& dm) {
    std::vector<VendaFicha> r;
    for (const auto& l : db::QueryRows(db::Scoped{dm.IBTRServer()},
                                       "SELECT FIRST 2 C.IMPRIME_FICHA, V.COD_VEN, V.DATA_HORA_VEN, V.TOTAL_VEN FROM VENDAS V INNER JOIN CAIXA C "
                                       "ON C.COD_CAI = V.COD_CAI AND C.COD_EMP = V.COD_EMP WHERE V.COD_EMP = :COD_EMP AND V.COD_CAI = :COD_CAI "
                                       "AND V.CANCELADA_VEN = 0 AND COALESCE(C.IMPRIME_FICHA, 'N') = 'S' ORDER BY V.COD_VEN DESC",
                                       {{"COD_EMP", dm.sessao.CodEmp}, {"COD_CAI", dm.sessao.CodCaixa}}))
        r.push_back({l["COD_VEN"].AsInteger(),
                     l["DATA_HORA_VEN"].IsNull() ? 0 : l["DATA_HORA_VEN"].AsDateTime(),
                     l["TOTAL_VEN"].AsCurrency()});
    return r;
}

// The join to VENDAS checks company, register and cancellation again, so a `codVen` of another
// register or of a cancelled sale gives an empty list, just as a sale with no items left does.
std::vector<ItemFicha> ItensDaFicha(TDM& dm, int codVen) {
    std::vector<ItemFicha> r;
    for (const auto& l : db::QueryRows(db::Scoped{dm.IBTRServer()},
                                       "SELECT I.COD_PRO, P.NOME_PRO, I.QUANT, I.VALOR FROM ITENS_VENDA I INNER JOIN VENDAS V ON V.COD_VEN = "
                                       "I.COD_VEN INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO WHERE I.COD_VEN = :COD_VEN AND V.COD_EMP = "
                                       ":COD_EMP AND V.COD_CAI = :COD_CAI AND V.CANCELADA_VEN = 0 AND I.CANCELADO = 0 ORDER BY I.ORDEM",
                                       {{"COD_VEN", codVen}, {"COD_EMP", dm.sessao.CodEmp}, {"COD_CAI", dm.sessao.CodCaixa}}))
        r.push_back({l["COD_PRO"].AsInteger(), l["NOME_PRO"].AsString(),
                     l["QUANT"].AsCurrency(), l["VALOR"].AsCurrency()});
    return r;
}

}  // namespace pos::gerenciador
