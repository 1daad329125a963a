#pragma once
// The line rules of the exchange files the outside system drops: cleaning,
// separator counts, fields, and the field conversions. Plain functions: a
// line gives its record, or the log text that says why it was dropped
// (empty for a line skipped silently).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace integrador {

// UTF-8 decoded (a line that is not UTF-8 is read as Windows-1252), brought
// to the characters of the station's code page ("?" for the others), CR and
// every apostrophe removed.
std::string LimpaLinha(std::string_view bruta);
int ContaSeparadores(std::string_view linha);
// Fields between "|"; the text after the last "|" is the last field.
std::vector<std::string> Campos(std::string_view linha);
// The first `n` characters (not bytes).
std::string Corta(std::string_view texto, std::size_t n);
// "12345678" -> "12345-678"; "" -> "-".
std::string FormataCep(std::string_view cep);
// Each ".", "-", ",", "/", ":" removed, the character after a removal kept.
std::string LimpaTelefone(std::string_view tel);
// Digits only; under 12 digits the CPF mask (9 or fewer: ""), else the CNPJ mask.
std::string MascaraDocumento(std::string_view texto);
// Whole decimal number; throws "'x' is not a valid integer value".
int Inteiro(std::string_view texto);
// A register's key (customer, product, seller, user, payment plan): a whole
// number from 1 on; any other text throws a message naming it.
int Codigo(std::string_view texto);
// Decimal with the station's separator; throws for anything else.
double Decimal(std::string_view texto);

struct RegistroForma {
    int codigo = 0;
    std::string descricao;
    std::string entrada;
    double porc_entrada = 0;
    int parcelas = 0, dias_pri = 0, dias_entre = 0;
};
struct RegistroCliente {
    char Controle = 'I';
    int Cod = 0;
    std::string nome, endereco, cpf, ie, bairro, cep, municipio, uf, telefone;
    double saldo_devedor = 0;
    int dias_atrazo = 0;
    double limite = 0;
    std::string bloq;  // "S" / "N"
    int carencia = 30;
};
struct RegistroVendedor {
    char Controle = 'I';
    int Codigo = 0;
    std::string Vendedor;
};
struct RegistroUsuario {
    char controle = 'I';
    int codigo = 0;
    std::string usuario, senha, caixa;
};

template <class T>
struct Lido {
    std::optional<T> registro;
    std::string aviso;  // why the line was dropped; "" for a blank line
};

Lido<RegistroForma> PegaValoresFormas(std::string_view bruta);
Lido<RegistroCliente> PegaValoresCli(std::string_view bruta);
Lido<RegistroVendedor> PegaValoresVend(std::string_view bruta);
// The line in its messages stops before the password field.
Lido<RegistroUsuario> PegaValoresUsu(std::string_view bruta);

}  // namespace integrador
