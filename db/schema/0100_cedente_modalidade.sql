-- What some banks need of the issuer beyond its agency and account: the
-- modality or carteira variation (Santander's bar code, Banco do Brasil's
-- remittances) and the transmission code of Santander's remittance header.
ALTER TABLE BOLETOS_SACADO ADD MODALIDADE VARCHAR(10);
ALTER TABLE BOLETOS_SACADO ADD CODIGO_TRANSMISSAO VARCHAR(30);
