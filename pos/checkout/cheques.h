#pragma once
// Cheques at the point of sale without their windows: the cheques of a sale
// (CHEQUE rows, keys from GNT_COD_CHEQUE), and a customer's cheque record.
#include "pos/core/dm.h"
#include "pos/sale/venda.h"

#include <platform/sys/datetime.h>

#include <optional>
#include <string>
#include <vector>

namespace pos::checkout {

// The state of a cheque from its dates (first matching rule wins).
enum class TGrupoCheque { OK, Devolvido, Aberto };
struct TDatasCheque {
    bool PAGTODEV = false, SEGDEV = false, SEGDEP = false, PRIDEV = false, PRIDEP = false;
};
std::string EstadoCheque(const TDatasCheque& d, TGrupoCheque* grupo = nullptr);

struct TCheque {
    int COD_CHE = 0, COD_CLI = 0, COD_EMITENTE = 0, COD_BANCO = 0;
    std::string AGENCIA_CHE, CONTA_CHE, NUMERO_CHE, OBS_CHE;
    platform::sys::TDateTime EMISSAO_CHE = 0, VENCTO_CHE = 0;
    Currency VALOR_CHE;
    std::string DESC_CLI, DESC_EMI, DESC_BANCO;
};

class TLancCheques {
public:
    explicit TLancCheques(ContextoJanelas& dm) : dm_(dm) {}
    // The sale the cheques belong to (Tag 0 the open sale, Tag 10 a PED sale).
    int CodVenda = 0;
    // The name of a customer or emitter that may pay by cheque; empty with
    // the message shown otherwise.
    std::string NomeCliente(int codigo, bool emitente);
    std::string NomeBanco(int codigo);
    // The bank lookup: "Palavra Chave" (name containing), "Nome" (name starting),
    // "Código" (that code, or every bank by code when nothing is typed).
    struct TBanco {
        int COD_BAN = 0;
        std::string NOME_BAN;
    };
    std::vector<TBanco> PesquisaBancos(const std::string& tipo, const std::string& texto);
    static platform::sys::TDateTime Vencimento(int dias, platform::sys::TDateTime hoje);
    // The new cheque's code, 0 when it was not written (the message shown;
    // `valido` false: a field the window could not convert writes nothing);
    // the sale's customer is set in every case.
    int Grava(const TCheque& c, bool valido = true);
    bool Exclui(int codChe);
    std::vector<TCheque> ChequesDaVenda();

private:
    void Mensagem(const std::string& texto);
    ContextoJanelas& dm_;
};

// A customer's cheque record (the cheque consult).
struct TRegistroCheques {
    std::string NOME_CLI, TIPO_CREDITO_CLI, OBS_VENDA;
    bool Bloqueado = false, ControlarLimite = false;
    Currency Limite, OK, Devolvidos, Abertos, Saldo;
    struct Linha {
        TCheque Cheque;
        std::string Estado;
        bool Vermelho = false;
    };
    std::vector<Linha> Cheques;  // newest issue first
};
// Nothing (and "Cliente não Cadastrado") for a customer that does not pay by cheque.
std::optional<TRegistroCheques> RegistroCheques(ContextoJanelas& dm, int codCli);
// Choosing the customer needs a supervisor's release: the limit control is on
// and either there is no limit or nothing is left of it.
bool PrecisaLiberacaoCheque(const TRegistroCheques& r);

// The customer card shown from the cheque record (dates as dd/mm/yyyy).
struct TFichaCliente {
    bool Bloqueado = false;
    std::string BAIRES_CLI, CELULAR_CLI, CEPRES_CLI, CIDRES_CLI, CNPJ_CLI, DATACADASTRO_CLI, DOC_CLI, ENDRES_CLI,
        ESTRES_CLI, NASCIMENTO_CLI, TIPO_CREDITO_CLI, TELRES_CLI, PONTO_REFERENCIA;
};
// Nothing (the message shown) when the customer cannot be read.
std::optional<TFichaCliente> FichaCliente(ContextoJanelas& dm, int codCli);

}  // namespace pos::checkout
