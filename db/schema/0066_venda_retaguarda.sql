/* The back-office sale entry types an observation of up to 255 characters
   (the 80-column receipt prints it in four pieces); the column held 100. */
ALTER TABLE VENDAS ALTER COLUMN OBS TYPE VARCHAR(255);
