#pragma once
// The payee (beneficiary) of the component's titles.
#include <string>

#include "boleto/configuracoes.h"
#include "boleto/types.h"

namespace boleto {

class TOrviBoleto;

struct TOrviBoletoChavePIX {
    TOrviPIXTipoChave TipoChavePIX = tchNenhuma;
    std::string Chave;
};

class TOrviCedente {
public:
    explicit TOrviCedente(TOrviBoleto& owner) : owner_(&owner) {}

    TOrviBoleto& OrviBoleto() const { return *owner_; }

    std::string Nome, FantasiaCedente, CodigoCedente, CodigoTransmissao;
    std::string AgenciaDigito, ContaDigito, Modalidade, Convenio;
    TOrviTipoCarteira TipoCarteira = tctSimples;
    TOrviResponEmissao ResponEmissao = tbCliEmite;
    TOrviCaracTitulo CaracTitulo = tcSimples;
    TOrviPessoa TipoInscricao = pJuridica;  // pFisica or pJuridica
    std::string Logradouro, NumeroRes, Complemento, Bairro, Cidade, UF, CEP, Telefone;
    std::string CodigoFlash, DigitoVerificadorAgenciaConta, Operacao;
    TOrviCedenteWS CedenteWS;
    TOrviIdentDistribuicao IdentDistribuicao = tbClienteDistribui;
    TOrviBoletoChavePIX PIX;
    TOrviIntegradoraBoleto IntegradoraBoleto = tibNenhum;
    int TipoDocumento = 1;

    const std::string& CNPJCPF() const { return cnpjcpf_; }
    // Reduced to letters and digits, validated as CPF or CNPJ and stored with its
    // punctuation; an invalid number raises and keeps the old value. While a
    // return is read, an invalid number of the file keeps the old value without
    // raising: the read notes its line and keeps the number in CNPJCPFRecusado.
    void SetCNPJCPF(const std::string& value);
    // The file's CNPJ/CPF (letters and digits as sent) that the last return
    // read could not take; empty when it took it or had none.
    std::string CNPJCPFRecusado;

    const std::string& Agencia() const { return agencia_; }
    const std::string& Conta() const { return conta_; }
    // An integer value is written with the bank's agency / account width.
    void SetAgencia(const std::string& value);
    void SetConta(const std::string& value);

private:
    TOrviBoleto* owner_;
    std::string cnpjcpf_, agencia_, conta_;
};

}  // namespace boleto
