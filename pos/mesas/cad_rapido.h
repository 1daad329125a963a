#pragma once
// The customer-and-limit chooser and the quick customer register without
// their windows: active customers by phone, document, CPF/CNPJ or name, the
// company's default limit, the company's place and document rules, and the
// municipalities. Saving is TServicoMesas::GravaClienteRapido.
#include "pos/mesas/mesas.h"

#include <optional>
#include <string>
#include <vector>

namespace pos::mesas {

class TServicoCadRapido {
public:
    TServicoCadRapido(platform::db::Database& db, Contexto ctx) : db_(db), ctx_(ctx) {}

    struct LinhaCliente {
        int cod = 0, ibge = 0;
        std::string nome, cnpj, doc, telefone, endereco, numero, bairro, cidade, estado, cep, celular;
        std::optional<TDateTime> nascimento;
    };
    // Active customers whose phone holds the text's first 11 characters, or
    // the document its first 18, or the CPF/CNPJ its first 16, or the name
    // the whole text (all of them for an empty text), by name.
    std::vector<LinhaCliente> Clientes(const std::string& texto);
    std::optional<LinhaCliente> Cliente(int cod);
    // PARAMETROS.REST_CONSUMOPADRAO; 200 when it is empty.
    Currency ConsumoPadrao();

    struct Empresa {
        std::string cidade, estado, cep;
        int ibge = 0;
        bool semCpf = false, validaDigitos = false;  // cadastrar_cliente_sem_cpf, valida_cpfcnpj "S"
    };
    Empresa DadosEmpresa();
    // "DESCRICAO / UF - CODIGO" by name.
    std::vector<std::pair<int, std::string>> Municipios();

private:
    platform::db::Database& db_;
    Contexto ctx_;
};

}  // namespace pos::mesas
