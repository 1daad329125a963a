/* The justification of a cancellation or voiding is typed by the user and may
   take the 255 characters the tax service's layout allows. */

ALTER TABLE NOTA_FISCAL ALTER COLUMN JUSTIFICATIVA_CANCEL_INUTIL TYPE VARCHAR(255);
