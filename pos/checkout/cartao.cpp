#include "pos/checkout/cartao.h"

#include "pos/checkout/pagamento.h"
#include "pos/sale/venda.h"
#include "pos/core/consulta.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace pos::checkout {

void TDadosAdm::Mensagem(const std::string& texto) {
    if (dm_.Aviso) dm_.Aviso(texto, "MVPDV - Aviso", "INFO");
}

bool TDadosAdm::BuscaBandeira(int codigo) {
    try {
        const auto r = db::QueryRow(db::Scoped{dm_.IBTransaction()},
                                    "SELECT CODIGO, DESCRICAO, TAXA_CREDITO, TAXA_DEBITO, TIPO_CARTAO, DIAS_CREDITO, DIAS_DEBITO, ATIVO "
                                    "FROM BANDEIRAS_CARTAO WHERE CODIGO = :COD AND ATIVO = 'S'",
                                    {{"COD", codigo}});
        const bool achou = r.has_value();
        if (achou) {
            const bool credito = util::Trim((*r)["TIPO_CARTAO"].AsString()) == "C";
            Bandeira.CODIGO = codigo;
            Bandeira.DESCRICAO = (*r)["DESCRICAO"].AsString();
            Bandeira.Tipo = credito ? "CRÉDITO" : "DÉBITO";
            Bandeira.Taxa = (*r)[credito ? "TAXA_CREDITO" : "TAXA_DEBITO"].AsCurrency();
            Bandeira.Dias = (*r)[credito ? "DIAS_CREDITO" : "DIAS_DEBITO"].AsInteger();
        }
        if (!achou) {
            Bandeira = {};  // a brand refused is not the one the next rows take
            Mensagem("Bandeira não cadastrada");
        }
        return achou;
    } catch (const std::exception&) {
        Bandeira = {};
        Mensagem("Erro ao buscar os dados da bandeira");
        return false;
    }
}

std::vector<TBandeira> TDadosAdm::PesquisaBandeiras(const std::string& tipo, const std::string& texto) {
    const std::string t = util::Trim(texto);
    std::string sql = "SELECT CODIGO, DESCRICAO, TAXA_CREDITO, TAXA_DEBITO, TIPO_CARTAO, DIAS_CREDITO, DIAS_DEBITO, ATIVO "
                      "FROM BANDEIRAS_CARTAO";
    int codigo = 0;
    if (tipo == "Código") {
        if (!t.empty() && !sys::TryStrToInt(t, codigo)) return {};
        sql += t.empty() ? " ORDER BY CODIGO" : " WHERE CODIGO = :COD";
    } else {
        sql += tipo == "Nome" ? " WHERE DESCRICAO STARTING WITH :TEXTO ORDER BY DESCRICAO"
                              : " WHERE DESCRICAO CONTAINING :TEXTO ORDER BY DESCRICAO";
    }
    std::vector<TBandeira> r;
    TransactionScope scope(dm_.IBTransaction());
    Query q(dm_.IBDatabaseServer());
    q.SetSQL(sql);
    if (tipo == "Código") {
        if (!t.empty()) q.ParamByName("COD").SetAsInteger(codigo);
    } else {
        q.ParamByName("TEXTO").SetAsString(t);
    }
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const bool credito = util::Trim(q.FieldByName("TIPO_CARTAO").AsString()) == "C";
        TBandeira b;
        b.CODIGO = q.FieldByName("CODIGO").AsInteger();
        b.DESCRICAO = q.FieldByName("DESCRICAO").AsString();
        // The lookup names a brand of both kinds as such; its fee and days stay the debit's.
        const bool ambos = util::Trim(q.FieldByName("TIPO_CARTAO").AsString()) == "A";
        b.Tipo = ambos ? "CRÉDITO/DÉBITO" : credito ? "CRÉDITO" : "DÉBITO";
        b.Taxa = q.FieldByName(credito ? "TAXA_CREDITO" : "TAXA_DEBITO").AsCurrency();
        b.Dias = q.FieldByName(credito ? "DIAS_CREDITO" : "DIAS_DEBITO").AsInteger();
        b.Ativo = util::Trim(q.FieldByName("ATIVO").AsString()) != "N";
        r.push_back(b);
    }
    q.Close();
    scope.Commit();
    return r;
}

bool TDadosAdm::EscolheBandeira(const TBandeira& b) {
    if (!b.Ativo) {
        Mensagem("Bandeira desativada");
        return false;
    }
    Bandeira = b;
    return true;
}

std::string TDadosAdm::Verifica(const std::string& codBandeira, const std::string& codCliente, Currency valor,
                                const std::string& parcelas, int* campo) const {
    const std::string fim = "\nAPERTE [ESC] PARA FECHAR VENDA SEM INFORMAR BANDEIRA";
    const auto falha = [&](int i, const char* texto) {
        if (campo) *campo = i;
        return texto + fim;
    };
    if (util::Trim(codBandeira).empty()) return falha(0, "Digite o código da bandeira");
    if (util::Trim(codCliente).empty()) return falha(1, "Digite o código do cliente");
    if (valor == Currency()) return falha(2, "Digite o valor");
    if (util::Trim(parcelas).empty()) return falha(3, "Digite a quantidade de parcelas");
    return "";
}

int TDadosAdm::CodVenda() const { return CodVendaPED > 0 ? CodVendaPED : Venda().CodVenda; }

std::vector<TDadosAdm::TParcelaCartao> TDadosAdm::Parcelas() {
    std::vector<TParcelaCartao> r;
    for (const auto& l : db::QueryRows(db::Scoped{dm_.IBTransaction()},
                                       "SELECT C.CODIGO, C.EMISSAO, C.VENCIMENTO, C.VALOR, C.TAXA, C.PARCELA, B.DESCRICAO "
                                       "FROM CONTAS_RECEBER_ADM_CARTAO C JOIN BANDEIRAS_CARTAO B ON B.CODIGO = "
                                       "C.CODIGO_BANDEIRA WHERE C.COD_VEN = :VEN ORDER BY C.CODIGO",
                                       {{"VEN", CodVenda()}})) {
        TParcelaCartao p;
        p.CODIGO = l.At(0).AsInteger();
        p.EMISSAO = l.At(1).AsDateTime();
        p.VENCIMENTO = l.At(2).AsDateTime();
        p.VALOR = l.At(3).AsCurrency();
        p.TAXA = l.At(4).IsNull() ? Currency() : l.At(4).AsCurrency();
        p.PARCELA = l.At(5).IsNull() ? 0 : l.At(5).AsInteger();
        p.BANDEIRA = l.At(6).AsString();
        r.push_back(p);
    }
    return r;
}

bool TDadosAdm::ExcluiParcela(int codigo) {
    try {
        db::Execute(db::Scoped{dm_.IBTransaction()}, "DELETE FROM CONTAS_RECEBER_ADM_CARTAO WHERE CODIGO = :COD",
                    {{"COD", codigo}});
        return true;
    } catch (const std::exception&) {
        Mensagem("Erro ao Excluir a Parcela");
        return false;
    }
}

int TDadosAdm::Grava(int codCliente, Currency valor, int parcelas) {
    const EstadoVenda& v = Venda();
    int gravadas = 0;
    const sys::TDateTime hoje = sys::Date();
    // Stored with two decimals: the last instalment takes what rounding left,
    // so the rows add up to the card amount.
    const auto valores = parcelas > 0 ? DivideComResto(valor, parcelas, 2) : std::vector<Currency>{};
    for (int k = 1; k <= parcelas; ++k) {
        try {
            db::Execute(db::Scoped{dm_.IBTransaction()},
                        "INSERT INTO CONTAS_RECEBER_ADM_CARTAO (CODIGO, CODIGO_BANDEIRA, EMISSAO, VENCIMENTO, COD_CAI, "
                        "COD_EMP, COD_VEN, VALOR, VALOR_PAGO, ACRESCIMO, DESCONTO, TAXA, COD_CLI, DOCUMENTO, PARCELA) "
                        "VALUES (GEN_ID(GNT_COD_CTR_ADM, 1), :BAND, :EMI, :VENC, :CAI, :EMP, :VEN, :VALOR, 0, 0, 0, :TAXA, "
                        ":CLI, :DOC, :PARC)",
                        {{"BAND", Bandeira.CODIGO},
                         {"EMI", db::Value::Date(hoje)},
                         {"VENC", db::Value::Date(hoje + k * Bandeira.Dias)},
                         {"CAI", dm_.sessao.CodCaixa},
                         {"EMP", dm_.sessao.CodEmp},
                         {"VEN", CodVenda()},
                         {"VALOR", valores[static_cast<std::size_t>(k - 1)]},
                         {"TAXA", Bandeira.Taxa},
                         {"CLI", codCliente},
                         {"DOC", "CF " + std::to_string(v.CooVenda)},
                         {"PARC", k}});
            ++gravadas;
        } catch (const std::exception&) {
            Mensagem("Erro gravando parcela");
        }
    }
    return gravadas;
}

void TDadosAdm::Fecha(int codCliente) {
    if (codCliente <= 0) return;
    try {
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("UPDATE VENDAS SET COD_CLI = :CLI WHERE COD_VEN = :VEN");
        q.ParamByName("CLI").SetAsInteger(codCliente);
        q.ParamByName("VEN").SetAsInteger(CodVenda());
        q.ExecSQL();
        scope.Commit();
    } catch (const std::exception&) {
        Mensagem("Erro ao Atualizar a Venda");
    }
}

}  // namespace pos::checkout
